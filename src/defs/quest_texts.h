// The reader of the quest dialogues, data\town\qst_txt_1.dat.
#pragma once

#include <string>

#include "model/defs/quest_texts.h"

inline constexpr const char* kQuestTextsFile = "data\\town\\qst_txt_1.dat";

void LoadQuestTexts();

// The page a quest dialogue opens at.
inline constexpr const char* kQuestOpeningPage = "prg.1";
// Whether the quest texts hold a dialogue of the quest with its opening page.
bool HasQuestDialogue(const std::string& quest);
