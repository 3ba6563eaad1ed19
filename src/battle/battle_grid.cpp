/*
 * Sizes the battle scene's grids and keeps them in step with the field. SetBattleGridSizes must
 * run before CreatePathGrid, which copies the sizes into the path search settings and points them
 * at PathGrid. Each occupancy refresh rebuilds BattleGrid from its blank copy, the blocked cells
 * and the living droids, then derives PathGrid from it. CellToWorld and WorldToCell convert
 * between cell and world coordinates centred on the grid.
 */
#include "battle/battle_grid.h"

#include "model/battle_field.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/path_grid.h"

int64_t BattleGridSide(int64_t scene_type) {
  // A small battle has 8 cells a side and a big one 16; every other scene gets 0, which callers
  // read as having no grid.
  if (scene_type == kSceneSmallBattle) return 8;
  if (scene_type == kSceneBigBattle) return 16;
  return 0;
}

void SetBattleGridSizes() {
  BattleGridState& g = battle_grid;
  const int64_t side = BattleGridSide(world_values.scene_type);
  g.battle_grid_width = side;
  g.battle_grid_height = side;
  // half is 4 or 8. Both grids are one larger than the cell count in each dimension, and stride is
  // the row length of that larger size.
  g.battle_grid_half = g.battle_grid_height / 2;
  g.battle_grid_stride = g.battle_grid_width + 1;
  g.BattleGridBlank.Create(g.battle_grid_width + 1, g.battle_grid_height + 1);
  g.BattleGrid.Create(g.battle_grid_width + 1, g.battle_grid_height + 1);
}

void CreatePathGrid() {
  BattleGridState& g = battle_grid;
  g.PathGrid.Create(g.battle_grid_width, g.battle_grid_height);
  // The settings are reset to their defaults before filling, so nothing from an earlier search
  // carries over; grid points into battle_grid.
  path_grid = PathSearchSettings{};
  path_grid.width = static_cast<int32_t>(g.battle_grid_width);
  path_grid.height = static_cast<int32_t>(g.battle_grid_height);
  path_grid.grid = &g.PathGrid;
}

// The bounds are the cell counts, not the one-larger grid sizes.
bool IsBattleCell(int64_t cell_x, int64_t cell_z) {
  const BattleGridState& g = battle_grid;
  return cell_x >= 0 && cell_x < g.battle_grid_width && cell_z >= 0 &&
         cell_z < g.battle_grid_height;
}

void FreeBattleCell(int64_t cell_x, int64_t cell_z) {
  if (IsBattleCell(cell_x, cell_z)) battle_grid.BattleGrid(cell_x, cell_z) = 0;
}

float CellToWorld(float cell) {
  const float half = static_cast<float>(battle_grid.battle_grid_half);
  // Centres the grid on the origin. In a small battle (half 4), cell 0 lands at -3.5 cell sizes
  // and cell 7 at 3.5.
  return (cell - (half - 0.5f)) * battle_values.battle_cell_size * world_values.world_scale;
}

float WorldToCell(float world) {
  const float half = static_cast<float>(battle_grid.battle_grid_half);
  // This is not the exact inverse: a cell centre from CellToWorld comes back as cell + 0.5, so
  // truncating the result gives the cell.
  return world / world_values.world_scale / battle_values.battle_cell_size + half;
}

// Commanders hover beyond the grid's edge: the cell their record keeps is no cell they stand on.
// Cells off the grid are left out rather than written outside it.
void RefreshBattleGridOccupancy() {
  BattleGridState& g = battle_grid;
  // Starting from the blank copy means units that moved or died leave no mark.
  g.BattleGrid = g.BattleGridBlank;
  for (const BlockedCell* b = battle_field.BlockedBattleCells.First(); b;
       b = battle_field.BlockedBattleCells.Next())
    if (IsBattleCell(b->cell_x, b->cell_z)) g.BattleGrid(b->cell_x, b->cell_z) = b->value;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  // Units are written after the blocks, so a unit's number replaces a blocked value on its cell.
  // Dead units (life 0 or less) and commanders mark nothing.
  for (units.Reset(); const BattleUnit* u = units.Next();)
    if (u->life > 0.0f && u->droid_type != kCommanderType && IsBattleCell(u->cell_x, u->cell_z))
      g.BattleGrid(u->cell_x, u->cell_z) = u->unit_number;
  // PathGrid holds 1 for every blocked or occupied cell and 0 for every free one.
  for (int64_t x = 0; x < g.battle_grid_width; ++x)
    for (int64_t z = 0; z < g.battle_grid_height; ++z)
      g.PathGrid(x, z) = g.BattleGrid(x, z) != 0 ? 1 : 0;
}
