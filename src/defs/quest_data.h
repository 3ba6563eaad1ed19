// The reader of the quests, data\town\qst_dat.dat.
#pragma once

#include "model/defs/quest_data.h"

inline constexpr const char* kQuestDataFile = "data\\town\\qst_dat.dat";

void LoadQuestData();
