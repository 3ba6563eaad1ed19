// Quest dialogues: for each quest id, the pages of its dialogue with the townsperson's and the
// hero's replies and the answers the player chooses from. The town interface builds its generated
// dialogues from the same records.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct DialogAnswer {
  int8_t number;  // the number the player chooses the answer by
  std::string text;
  std::string target;  // a page name, "exit_no" or "exit_yes"
};

struct DialogPage {
  std::string hero_reply;
  std::string npc_reply;
  List<DialogAnswer> answers;  // file order
};

struct Dialog {
  std::string key_phrase;
  std::string complete;   // the page shown when the quest is handed in
  Map<DialogPage> pages;  // a quest dialogue opens at "prg.1"
};

struct QuestTextsState {
  Map<Dialog> QuestTexts;  // key: quest id
};
// Owner: defs/quest_texts
inline QuestTextsState quest_texts;
