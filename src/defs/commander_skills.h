// The reader of the commander skills, data\kmndsklls.dat.
#pragma once

#include "model/defs/commander_skills.h"

inline constexpr const char* kCommanderSkillsFile = "data\\kmndsklls.dat";

void LoadCommanderSkills();
