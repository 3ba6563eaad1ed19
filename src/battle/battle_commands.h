// The player's commands to a droid battle from the command panel: who plays the player's side,
// skipping or automating the turn being chosen, the retreat, the display switches of the options
// pop-up, and the commander skill chosen from the skill list.
#pragma once

#include <cstdint>
#include <string>

// The computer plays the player's side from now on, or the player again: then the turn being
// chosen is still the computer's (its waiting limit is passed), the following ones the player's.
void SwitchBattleControlMode();
// While the player chooses a turn and no shot flies or waits: the acting unit's points are
// restored and the next unit's turn comes; past the last unit the order advances.
void SkipPlayersTurn();
// While the player chooses a turn by hand: the computer chooses this one.
void AutomatePlayersTurn();
// The player retreats and the battle is over. While the enemy has more than one unit left, every
// living unit of the player's side loses the same share of its life, 5 to 10 percent: returns
// that percent, 0 when the retreat cost nothing.
int64_t RetreatFromBattle();

// The switches of the options pop-up: the grid markers, the unit titles, the damage figures and
// the unit tooltips, each shown or not.
void ToggleBattleMarkers();
void ToggleUnitTitles();
void ToggleBattleDamage();
void ToggleUnitTips();

// The skill the player chose from the commander's list: the commander's click on a unit of the
// skill's side applies it.
void ChooseCommanderSkill(const std::string& kind, const std::string& code);
// With a skill chosen, the unit under the pointer: a droid tells the side the skill is for (its
// kind and value decide), and a unit of that side shows the skill cursor.
void AimCommanderSkill();
