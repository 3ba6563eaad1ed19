// The droid-battle field of a battle scene: the scene keywords that block cells and fix the starts
// of droid types, and the set-up at the end of the load that lays the ground grid, picks the spawn
// rows, builds the markers, spawns both teams and their commanders and builds the skill buttons.
#pragma once

#include <string>

// add_bat_field_block: cells "x,z,value" separated by ";".
void AddBattleFieldBlocks(const std::string& value);
// add_bat_field_block_array: "x1,z1,x2,z2,value", every cell of the rectangle.
void AddBattleFieldBlockArray(const std::string& value);
// set_cdrd_pos: "droid type,side,x,z,facing,mode"; side "player" or "enemy".
void SetCombatDroidStart(const std::string& value);

// The set-up, in battle scenes only.
void SetUpBattleField();
