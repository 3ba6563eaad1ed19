#include "defs/quest_data.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/defs/trade_items.h"

namespace {

const LineRule kLines{Whitespace::kKeep, false};

// The name after "Start_Data,"; false when the line opens no quest.
bool IsQuestStart(const std::string& line, std::string& name) {
  size_t comma = line.find(',');
  if (comma == std::string::npos || line.compare(0, comma, "Start_Data") != 0) return false;
  name = line.substr(comma + 1);
  return true;
}

void AppendEventConditions(List<EventCondition>& list, const std::string& value) {
  int64_t count = CountFields(value, ";");
  for (int64_t n = 1; n <= count; ++n) {
    std::string entry = TextField(value, n, ";");
    // "none" is no condition, not a flag of that name.
    const std::string name = Field(entry, 1);
    if (name.empty() || name == "none") continue;
    list.Append() = EventCondition{name, ToByte(IntegerField(entry, 2))};
  }
}

std::string* QuestTextField(Quest& quest, const std::string& key) {
  if (key == "npc_start") return &quest.npc_start;
  if (key == "type") return &quest.type;
  if (key == "time_to_end") return &quest.time_to_end;
  if (key == "cnd_have_equip") return &quest.cnd_have_equip;
  if (key == "cnd_have_item") return &quest.cnd_have_item;
  if (key == "cnd_qst_active") return &quest.cnd_qst_active;
  if (key == "cnd_qst_done") return &quest.cnd_qst_done;
  if (key == "cnd_town_lvl") return &quest.cnd_town_lvl;
  if (key == "start_new_loca") return &quest.start_new_loca;
  if (key == "start_spawn") return &quest.start_spawn;
  if (key == "info") return &quest.info;
  if (key == "cmplt_have_item") return &quest.cmplt_have_item;
  if (key == "cmplt_have_info") return &quest.cmplt_have_info;
  if (key == "cmplt_kill_npc") return &quest.cmplt_kill_npc;
  if (key == "end_spawn") return &quest.end_spawn;
  if (key == "end_new_loca") return &quest.end_new_loca;
  if (key == "reward") return &quest.reward;
  return nullptr;
}

// An item of the reward that is neither credits nor in the trade catalogue would be paid as a
// nameless row, and one to hand in that the catalogue does not hold can never be brought: logged
// with the quest (and, by the log, the line).
void CheckListedItems(const std::string& quest, const std::string& list, const std::string& what,
                      bool credits_too) {
  if (list == "none") return;
  const int64_t count = CountFields(list, "|");
  for (int64_t n = 1; n <= count; ++n) {
    const std::string item = Field(TextField(list, n, "|"), 1);
    if (item.empty()) return;
    if (!(credits_too && item == "credits") && !trade_items.TradeItems.Find(item))
      WriteLog("! Quest " + quest + " : " + what + " not in the trade catalogue : " + item + " !");
  }
}

void ApplyQuestKey(Quest& quest, const std::string& key, const std::string& value) {
  if (std::string* text = QuestTextField(quest, key)) {
    *text = value;
  } else if (key == "cnd_relation") {
    quest.cnd_relation = ValueInteger(value);
  } else if (key == "quest_id") {
    quest.quest_id = ValueInteger(value);
  } else if (key == "end_event") {
    quest.end_event = Field(value, 1);
    quest.end_event_value = ToByte(IntegerField(value, 2));
  } else if (key == "cnd_events") {
    AppendEventConditions(quest.cnd_events, value);
  } else if (key == "cmplt_events") {
    AppendEventConditions(quest.cmplt_events, value);
  }
}

}  // namespace

void LoadQuestData() {
  if (!OpenDefinitionFile(kQuestDataFile)) return;
  const BlockRule block{kLines, EndTest::kEndKeyExact, "End_Data"};
  std::string name;
  while (NextDefinitionLine(kLines)) {
    if (!IsQuestStart(data_file.data_line, name)) continue;
    Quest& quest = quest_data.QuestData.FindOrAdd(name);
    ReadDefinitionBlock(block, [&] {
      ApplyQuestKey(quest, data_file.line_key, data_file.line_value);
      if (data_file.line_key == "reward")
        CheckListedItems(name, data_file.line_value, "reward item", true);
      else if (data_file.line_key == "cmplt_have_item")
        CheckListedItems(name, data_file.line_value, "item to hand in", false);
    });
  }
  CloseDefinitionFile();
}
