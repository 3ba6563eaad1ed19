// The dialogue window: the lines of the page being shown, the dialogues built at run time, what
// the open dialogue is about (its kind, quest and page) and the answer the player chose.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "model/defs/quest_texts.h"

struct DialogueLine {
  std::string kind;    // "npc_reply", "hero_reply", "blank_str" or "answer"
  std::string text;    // as displayed
  std::string number;  // an answer line's answer number in decimal
  std::string target;  // an answer line's target
};

struct DialogueState {
  List<DialogueLine> DialogueLines;  // the shown page, in display order
  Map<Dialog> BuiltDialogs;          // the one generated dialogue, keyed by its name

  // "quest_start", "quest_start_end", "complete_ask", "complete_ok", "nothing_to_say", "repair"
  // or "recharge": what an accepting answer means.
  std::string dialog_kind;
  std::string dialog_file_key;  // key of the quest dialogue in QuestTexts
  std::string dialog_page;      // key of the shown page
  std::string dialog_quest;     // the active quest being handed in
  std::string dialog_result;    // "exit_yes" for the frame the player accepted, else empty
  int64_t dialog_answer = 0;    // 1..5: the number key released this frame while a window is open
  int64_t npc_role_value = 0;   // portrait sprite of the person talked to
  std::string nothing_to_say_text;

  // The answer chosen this frame.
  int64_t chosen_answer = 0;
  std::string chosen_target;
  int64_t click_delay = 0;  // frames before the next click counts
  int64_t dialog_win_x = 0;
  int64_t dialog_win_y = 0;

  // The talk that opens a dialogue.
  std::string talking_npc;    // key of NpcTypes while a talk starts
  std::string offered_quest;  // the quest a quest giver may offer, or "none"
};
// Owner: town/
inline DialogueState dialogue;
