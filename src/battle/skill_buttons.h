// The commander-skill buttons of the battle panel.
#pragma once

#include <string>

// Appends one button per comma-separated skill code: the skill's kind and title and its button
// icon (an empty list gives one button with an empty code).
void BuildSkillButtons(const std::string& codes);

// Drops every skill button (the battle is over).
void ClearSkillButtons();
