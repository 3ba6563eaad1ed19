#include "defs/quest_texts.h"

#include "defs/definition_reader.h"

namespace {

const LineRule kLines{Whitespace::kKeep, false};

// The name after "Start_Quest,"; false when the line opens no dialogue.
bool IsDialogStart(const std::string& line, std::string& name) {
  size_t comma = line.find(',');
  if (comma == std::string::npos || line.compare(0, comma, "Start_Quest") != 0) return false;
  name = line.substr(comma + 1);
  return true;
}

void ReadDialogBlock(Dialog& dialog) {
  const BlockRule block{kLines, EndTest::kEndKeyExact, "End_Of_Quest"};
  // Reply and answer lines before the first parag of the block have no page and are dropped.
  DialogPage* page = nullptr;
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "parag") {
      page = &dialog.pages.FindOrAdd(value);
    } else if (key == "key_phrase") {
      dialog.key_phrase = value;
    } else if (key == "complete") {
      dialog.complete = value;
    } else if (!page) {
      return;
    } else if (key == "npc_reply") {
      page->npc_reply = value;
    } else if (key == "hero_reply") {
      page->hero_reply = value;
    } else if (key == "answer") {
      page->answers.Append() = DialogAnswer{ValueByte(TextField(value, 1, ">")),
                                            TextField(value, 2, ">"), TextField(value, 3, ">")};
    }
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
