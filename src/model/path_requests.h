// The walks the battle asks for on its field: the previewed first cells toward the hovered cell,
// and the length of the last walk found.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "model/battle_field.h"

struct PathRequestsState {
  List<GridCell> TempPath;      // at most 6 cells, in walking order
  int64_t last_path_count = 0;  // points of the last walk found by any request
};
// Owner: battle/
inline PathRequestsState path_requests;
