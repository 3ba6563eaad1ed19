// The reader of the quest dialogues, data\town\qst_txt_1.dat.
#pragma once

#include "model/defs/quest_texts.h"

inline constexpr const char* kQuestTextsFile = "data\\town\\qst_txt_1.dat";

void LoadQuestTexts();
