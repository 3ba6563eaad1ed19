// The walks the battle asks for on its field, searched on path_grid (the cells held by living
// units and the scene's blocked cells): a preview of the first steps toward a cell, a check of
// reachability and length, and the two requests that fill a unit's own path before it moves.
// Every request that finds a walk sets last_path_count to its number of steps.
#pragma once

#include <cstdint>
#include <string>

// TempPath := the first cells (at most 6) of the walk from the unit's cell to the target; empty
// when there is none. Returns 0.
int64_t FindTempPath(const std::string& unit, int64_t target_x, int64_t target_z);
// The number of steps of the walk between the cells, 0 when there is none.
int64_t CheckPathToCell(int64_t start_x, int64_t start_z, int64_t target_x, int64_t target_z);
// Appends to the unit's path the first cells of the walk from its position to (dest_x, dest_z),
// one per action point left; 1 when a walk was found, else 0 (the path is kept).
int64_t CalcPathToTarget(const std::string& unit);
// The same toward the cell, replacing the unit's path.
int64_t CalcPathToCell(const std::string& unit, int64_t target_x, int64_t target_z);
