// Where a combat droid of the computer goes when it cannot fire: toward a free cell beside the
// most attractive enemy it sees or hears, else by its movement mode (stay, turn to a random
// heading, or walk to a random reachable cell nearby); and the two cell pickers it uses.
#pragma once

#include <cstdint>
#include <string>

// Leaves target, dest_x, dest_z, path and action_step (1 walk, 5 turn in place, or 0) in the
// unit, and for a turn in place body_target_yaw, body_turn_dir and action_points_left 0.
void PlanBattleUnitMove(const std::string& unit);

// A random free cell of the 3 x 3 block around (x, z) on the grid, the centre included; the
// results stay as they were when there is none.
void ChooseFreeNeighbourCell(int64_t x, int64_t z, int64_t& result_x, int64_t& result_z);
// A random free cell that the path search reaches, within action_points - 1 cells of the unit's
// cell in each axis; the results stay as they were when there is none.
void ChooseReachableCellNear(const std::string& unit, int64_t& result_x, int64_t& result_z);
