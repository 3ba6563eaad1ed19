// The settings record of the grid path search. The battle hands the search its occupancy grid
// through the one instance path_grid, which the start-up fills once the battle grid size is known.
#pragma once

#include <cstdint>
#include <vector>

#include "core/containers.h"

// One extra obstacle of a search: the cell (x / obstacle_div_x, y / obstacle_div_y) and, when
// has_second is set, the cell (x2, y2) as it stands.
struct PathObstacle {
  int32_t x = 0;
  int32_t y = 0;
  bool has_second = false;
  int32_t x2 = 0;
  int32_t y2 = 0;
};

// Byte grids are addressed by cell (x, y), 0 <= x < width, 0 <= y < height; a cell is free when
// its value is 0 and blocked otherwise.
struct PathSearchSettings {
  int32_t width = 0;
  int32_t height = 0;
  int16_t obstacle_div_x = 0;  // below 1 counts as 1
  int16_t obstacle_div_y = 0;
  int8_t allow_diagonal = 0;
  // 0: a free diagonal cell is enough; 1: one of the two cells beside the step must be free too;
  // anything else: no diagonal step.
  int8_t corner_rule = 0;
  const Array2D<uint8_t>* grid = nullptr;
  int8_t invert = 0;                                            // every passability read is XOR 1
  const Array2D<uint8_t>* weight_grid = nullptr;                // none: no weights
  int8_t try_straight = 0;                                      // 1: try the straight walk first
  const std::vector<PathObstacle>* obstacle_records = nullptr;  // none: no records
  int32_t skip_obstacle = 0;  // index of the record left out (the searching unit's own)
  int16_t straight_cost = 0;  // 0 means 10
  int16_t diagonal_cost = 0;  // 0 means 14
};

// Owner: battle/battle_grid
inline PathSearchSettings path_grid{};
