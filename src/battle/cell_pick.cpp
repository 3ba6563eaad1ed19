/*
 * Finds the battle grid cell under the mouse and the living unit standing on it, and writes both
 * into battle_pointer.
 */
#include "battle/cell_pick.h"

#include "battle/battle_grid.h"
#include "battle/battle_units.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/battle_pointer.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "platform/engine.h"

namespace {

constexpr int64_t kBattlePickMask = 8;  // the battle field and its units

}  // namespace

void PickCellUnderMouse() {
  // The search over BattleUnits moves the map's current element; the guard restores it.
  KeepCurrentBattleUnit keep;
  BattlePointerState& p = battle_pointer;
  const int64_t hit = CameraPick(number_pools.main_camera_number, frame_loop.mouse_pos_x,
                                 frame_loop.mouse_pos_y, kBattlePickMask);
  p.mouse_on_grid = 0;
  // A pick that hits nothing keeps the last hovered cell and unit, and clears only mouse_on_grid.
  if (hit == -1) return;
  p.hovered_unit = "";
  const float fx = WorldToCell(PickX()), fz = WorldToCell(PickZ());
  const BattleGridState& g = battle_grid;
  // Truncation toward zero counts a hit up to one cell beyond the low edges as cell 0.
  if (!(fx > -1.0f && fx < static_cast<float>(g.battle_grid_width) && fz > -1.0f &&
        fz < static_cast<float>(g.battle_grid_height)))
    return;
  // Example: fx = -0.6 gives cell 0, while fx = 7.9 on a grid 8 wide gives cell 7.
  const int64_t cell_x = FloatToInt(fx), cell_z = FloatToInt(fz);
  p.hovered_cell_x = static_cast<float>(cell_x);
  p.hovered_cell_z = static_cast<float>(cell_z);
  p.mouse_on_grid = 1;
  // BattleGrid holds the number of the unit on the cell, 0 for none; a number that no living unit
  // carries leaves hovered_unit empty.
  const int64_t number = g.BattleGrid(cell_x, cell_z);
  if (number == 0) return;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); const BattleUnit* u = units.Next();) {
    if (u->unit_number == number && u->life >= 1.0f) {
      p.hovered_unit = units.CurrentKey();
      return;
    }
  }
}

void ClearBattlePointer() { battle_pointer = BattlePointerState{}; }
