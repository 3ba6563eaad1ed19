/*
 * Reads the quest dialogues into QuestTexts. A line "Start_Quest,name" opens a dialogue that runs
 * to its "End_Of_Quest" line. Inside it, "parag" lines pick or add a page, and reply and answer
 * lines fill the page picked last. HasQuestDialogue reads the same map, so it finds nothing before
 * LoadQuestTexts has run.
 */
#include "defs/quest_texts.h"

#include "defs/definition_reader.h"

namespace {

const LineRule kLines{Whitespace::kKeep, false};

// The name after "Start_Quest,"; false when the line opens no dialogue.
bool IsDialogStart(const std::string& line, std::string& name) {
  size_t comma = line.find(',');
  // The whole text before the first comma must equal "Start_Quest", case included, so
  // "start_quest,a" or "Start_Quest_1,a" opens nothing.
  if (comma == std::string::npos || line.compare(0, comma, "Start_Quest") != 0) return false;
  name = line.substr(comma + 1);
  return true;
}

using enum KeyKind;

constexpr KeyRow<Dialog> kDialogKeys[] = {
    {"key_phrase", &Dialog::key_phrase, kText},
    {"complete", &Dialog::complete, kText},
};

constexpr KeyRow<DialogPage> kPageKeys[] = {
    {"npc_reply", &DialogPage::npc_reply, kText},
    {"hero_reply", &DialogPage::hero_reply, kText},
};

void ReadDialogBlock(Dialog& dialog) {
  const BlockRule block{kLines, EndTest::kEndKeyExact, "End_Of_Quest"};
  // Reply and answer lines before the first parag of the block have no page and are dropped.
  DialogPage* page = nullptr;
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "parag") {
      page = &dialog.pages.FindOrAdd(value);
      return;
    }
    // Dialog keys apply anywhere in the block, even before the first parag; page keys and answers
    // need a page.
    if (ApplyKeyTable(kDialogKeys, dialog, key, value) || !page) return;
    if (ApplyKeyTable(kPageKeys, *page, key, value)) return;
    // An answer splits on '>': "1>Yes>prg.2" gives ValueByte("1"), "Yes" and "prg.2".
    if (key == "answer")
      page->answers.Append() = DialogAnswer{ValueByte(TextField(value, 1, ">")),
                                            TextField(value, 2, ">"), TextField(value, 3, ">")};
  });
}

}  // namespace

void LoadQuestTexts() {
  if (!OpenDefinitionFile(kQuestTextsFile)) return;
  std::string name;
  while (NextDefinitionLine(kLines)) {
    if (IsDialogStart(data_file.data_line, name))
      ReadDialogBlock(quest_texts.QuestTexts.FindOrAdd(name));
  }
  CloseDefinitionFile();
}

bool HasQuestDialogue(const std::string& quest) {
  Dialog* dialog = quest_texts.QuestTexts.Find(quest);
  return dialog && dialog->pages.Find(kQuestOpeningPage);
}
