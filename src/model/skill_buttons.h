// The commander-skill buttons of the battle panel, one per skill code of the player's commander.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct SkillButton {
  std::string skill_code;  // key of CommanderSkills
  std::string kind;
  std::string title;
  int64_t sprite;  // the button's icon
};

struct SkillButtonsState {
  List<SkillButton> SkillButtons;
};
// Owner: battle/skill_buttons
inline SkillButtonsState skill_buttons;
