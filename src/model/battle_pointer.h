// What the mouse points at on the battle field: the grid cell and the living unit on it.
#pragma once

#include <cstdint>
#include <string>

struct BattlePointerState {
  std::string hovered_unit;  // key of the living unit under the mouse; "" when none
  float hovered_cell_x = 0.0f;
  float hovered_cell_z = 0.0f;
  int8_t mouse_on_grid = 0;  // 1 while the mouse points into the grid
};
// Owner: battle/cell_pick
inline BattlePointerState battle_pointer;
