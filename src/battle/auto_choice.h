// The computer's choice for the unit whose turn it is (every turn of the computer's side, and the
// player's turns the player leaves to it). A combat droid fires at its target when it can and
// otherwise plans a move; a commander picks one of its side's skills for the own unit that needs
// it most, or, now and then, curses an enemy.
#pragma once

// Leaves the choice in the unit (target, destination, path, action_step) and, for a skill, in
// skill_target, skill_code and skill_kind; the executor carries it out.
void ChooseBattleUnitActionAuto();

// BattleUnitsSnapshot := a copy, under the same keys, of every living unit of the opposing side;
// its commander too when commanders_too is set.
void TakeEnemySnapshot(bool commanders_too);
