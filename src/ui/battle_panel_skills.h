// The commander's skills on the battle panel: the list of skill buttons on the commander's turn; a
// click on one chooses the skill for the commander.
#pragma once

void UpdateSkillList();
