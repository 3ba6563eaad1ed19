// Spawning the battle units: an ordinary combat droid of a team on one of its team's free spawn
// cells (or the start the scene fixes for its type), and a team's commander hovering beyond its
// edge of the grid. Each spawn adds the unit to BattleUnits and TurnOrder; droids also get a row
// in their team's roster column.
#pragma once

#include <cstdint>
#include <string>

#include "model/battle_units.h"

// The new unit's number; 0 when its droid type is not configured (logged) or the team has no free
// spawn cell left (nothing is spawned).
int64_t SpawnBattleUnit(int8_t team, const std::string& droid_type, float life);
// The commander's number; 0 when its type is not configured (logged).
int64_t SpawnBattleCommander(int8_t team, const std::string& droid_type);

// The unit of that number, or nullptr; the map's current element moves to it.
BattleUnit* FindBattleUnit(int64_t unit_number);

// The unit's life in percent of life_max, 0 to 100 (0 for a life_max of 0 or less).
float BattleUnitLifePercent(const BattleUnit& u);
// part in percent of whole, 0 to 100; 0 when whole is 0 or less.
float ClampedPercent(float part, float whole);

// Keeps the current element of BattleUnits for callers that iterate the map: the element current
// at construction is current again at destruction.
class KeepCurrentBattleUnit {
 public:
  KeepCurrentBattleUnit();
  ~KeepCurrentBattleUnit();
  KeepCurrentBattleUnit(const KeepCurrentBattleUnit&) = delete;
  KeepCurrentBattleUnit& operator=(const KeepCurrentBattleUnit&) = delete;

 private:
  std::string key_;
};
