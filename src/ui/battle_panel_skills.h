// The commander's skills on the battle panel: the list of skill buttons on the commander's turn,
// and the cursor that marks a unit the chosen skill can be used on.
#pragma once

void UpdateSkillList();
void UpdateSkillTargetCursor();
