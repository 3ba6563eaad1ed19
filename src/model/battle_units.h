// The combat droids and commanders of a droid battle, keyed by unit number, and the life totals of
// the two sides.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct BattleUnit {
  std::string droid_type;  // key of CombatDroidTypes
  int8_t team;             // 1 the player's side, 2 the enemy
  int64_t life_max;        // life when spawned, rounded
  float life;              // below 1.0: destroyed, the unit stays in the map
  int64_t unit_number;
  int64_t base_entity;
};

struct BattleUnitsState {
  Map<BattleUnit> BattleUnits;  // key: the unit number as text
  // Sums of the current lives of each side's droids, commanders not counted; 0 outside battles.
  int64_t battle_units_side1 = 0;
  int64_t battle_units_side2 = 0;
};
inline BattleUnitsState battle_units;
