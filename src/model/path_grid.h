// The settings record of the grid path search. The battle hands the search its occupancy grid
// through the one instance path_grid, which the start-up fills once the battle grid size is known.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct PathSearchSettings {
  int32_t width;
  int32_t height;
  Array2D<uint8_t>* grid;  // width x height bytes, 0 free, anything else blocked
};

inline PathSearchSettings path_grid{};
