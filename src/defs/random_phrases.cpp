/*
 * Reads the random phrases: each value of the three quest-completion keys is appended to its own
 * list in file order. A repeated key adds one more phrase rather than replacing the earlier one,
 * and other keys are skipped.
 */
#include "defs/random_phrases.h"

#include "defs/definition_reader.h"

void LoadRandomPhrases() {
  if (!OpenDefinitionFile(kRandomPhrasesFile)) return;
  const LineRule lines{Whitespace::kKeep, false};
  QuestCompletionPhrases& phrases = random_phrases.quest_completion_phrases;
  while (NextDefinitionLine(lines)) {
    const std::string& key = data_file.line_key;
    if (key == "qst_cmpl_ask") {
      phrases.qst_cmpl_ask.Append() = data_file.line_value;
    } else if (key == "qst_cmpl_answ_no") {
      phrases.qst_cmpl_answ_no.Append() = data_file.line_value;
    } else if (key == "qst_cmpl_answ_yes") {
      phrases.qst_cmpl_answ_yes.Append() = data_file.line_value;
    }
  }
  CloseDefinitionFile();
}
