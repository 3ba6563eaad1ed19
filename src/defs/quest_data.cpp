#include "defs/quest_data.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "defs/quest_texts.h"
#include "model/defs/quest_texts.h"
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

using enum KeyKind;

constexpr KeyRow<Quest> kQuestKeys[] = {
    {"npc_start", &Quest::npc_start, kText},
    {"type", &Quest::type, kText},
    {"time_to_end", &Quest::time_to_end, kText},
    {"cnd_have_equip", &Quest::cnd_have_equip, kText},
    {"cnd_have_item", &Quest::cnd_have_item, kText},
    {"cnd_qst_active", &Quest::cnd_qst_active, kText},
    {"cnd_qst_done", &Quest::cnd_qst_done, kText},
    {"cnd_town_lvl", &Quest::cnd_town_lvl, kText},
    {"start_new_loca", &Quest::start_new_loca, kText},
    {"start_spawn", &Quest::start_spawn, kText},
    {"info", &Quest::info, kText},
    {"cmplt_have_item", &Quest::cmplt_have_item, kText},
    {"cmplt_have_info", &Quest::cmplt_have_info, kText},
    {"cmplt_kill_npc", &Quest::cmplt_kill_npc, kText},
    {"end_spawn", &Quest::end_spawn, kText},
    {"end_new_loca", &Quest::end_new_loca, kText},
    {"reward", &Quest::reward, kText},
    {"cnd_relation", &Quest::cnd_relation, kInteger},
    {"quest_id", &Quest::quest_id, kInteger},
};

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

// The keys no row holds.
void ApplyQuestKey(Quest& quest, const std::string& key, const std::string& value) {
  if (key == "end_event") {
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
    // Offered, it would open an empty dialogue window with no answer to choose.
    if (!HasQuestDialogue(name))
      WriteLog("! Quest " + name + " has no dialogue in " + kQuestTextsFile +
               " : it is never offered !");
    Quest& quest = quest_data.QuestData.FindOrAdd(name);
    ReadDefinitionBlock(block, [&] {
      if (!ApplyKeyTable(kQuestKeys, quest, data_file.line_key, data_file.line_value))
        ApplyQuestKey(quest, data_file.line_key, data_file.line_value);
      if (data_file.line_key == "reward")
        CheckListedItems(name, data_file.line_value, "reward item", true);
      else if (data_file.line_key == "cmplt_have_item")
        CheckListedItems(name, data_file.line_value, "item to hand in", false);
    });
  }
  CloseDefinitionFile();
}
