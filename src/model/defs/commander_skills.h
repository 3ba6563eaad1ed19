// Commander skills of the droid battles, keyed by the skill code that the launch parameters hand
// to each side's commander.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct CommanderSkill {
  std::string title;
  std::string kind;  // effect kind, interpreted by the battle rules
  float value;  // for "attack" and "shield" its sign picks the team: 0 or more own, below enemy
  int64_t duration;
  int64_t number;
  std::string image_file;  // in the sprites folder's cdrd_spr; its image: CommanderSkillImages
  std::string button_icon;
};

struct CommanderSkillsState {
  Map<CommanderSkill> CommanderSkills;
};
// Owner: defs/commander_skills
inline CommanderSkillsState commander_skills;
