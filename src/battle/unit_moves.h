// Putting a battle unit's models where its record says: on a cell or at a world position, turned
// to a heading, and the one-frame steps of turning and walking that the action executor repeats
// until they report completion. Units are named by their key in BattleUnits.
#pragma once

#include <cstdint>
#include <string>

// The unit's cell becomes the nearest whole cell; its body, top and node go to the position of
// the (fractional) cell, at ground_y.
void PlaceBattleUnitAtCell(const std::string& unit, float cell_x, float cell_z);
// Body, top and node to a world position; a commander's idle effect follows its anchor.
void MoveBattleUnit(const std::string& unit, float x, float y, float z);
// An absolute move of the entity to the cell's world position plus the offsets (world units).
void MoveEntityToCell(int64_t entity, float cell_x, float cell_z, float dx, float y, float dz);
// Body, top and node turned to the yaw; with top_too 1 the top's own heading becomes it as well.
void SetBattleUnitYaw(const std::string& unit, float yaw, int8_t top_too);

// One frame of turning the body in body_turn_dir by turn_speed: 1 while turning, 0 once the body
// faces body_target_yaw. A turn speed of 0 or less turns at once.
int64_t TurnBattleUnitStep(const std::string& unit, int8_t top_too);
// The same for the top toward top_target_yaw; 0 at once for a unit without a top.
int64_t TurnBattleUnitTopStep(const std::string& unit);
// One frame of walking toward (next_x, next_z): 1 while walking, 0 on arrival. A move speed of 0
// or less arrives at once.
int64_t MoveBattleUnitStep(const std::string& unit);
