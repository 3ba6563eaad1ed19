#include "battle/battle_grid.h"

#include "model/data_model.h"
#include "model/path_grid.h"

int64_t BattleGridSide(int64_t scene_type) {
  if (scene_type == kSceneSmallBattle) return 8;
  if (scene_type == kSceneBigBattle) return 16;
  return 0;
}

void SetBattleGridSizes() {
  BattleGridState& g = battle_grid;
  const int64_t side = BattleGridSide(world_values.scene_type);
  g.battle_grid_width = side;
  g.battle_grid_height = side;
  g.battle_grid_half = g.battle_grid_height / 2;
  g.battle_grid_stride = g.battle_grid_width + 1;
  g.BattleGridBlank.Create(g.battle_grid_width + 1, g.battle_grid_height + 1);
  g.BattleGrid.Create(g.battle_grid_width + 1, g.battle_grid_height + 1);
}

void CreatePathGrid() {
  BattleGridState& g = battle_grid;
  g.PathGrid.Create(g.battle_grid_width, g.battle_grid_height);
  path_grid = PathSearchSettings{};
  path_grid.width = static_cast<int32_t>(g.battle_grid_width);
  path_grid.height = static_cast<int32_t>(g.battle_grid_height);
  path_grid.grid = &g.PathGrid;
}

bool IsBattleCell(int64_t cell_x, int64_t cell_z) {
  const BattleGridState& g = battle_grid;
  return cell_x >= 0 && cell_x < g.battle_grid_width && cell_z >= 0 &&
         cell_z < g.battle_grid_height;
}

float CellToWorld(float cell) {
  const float half = static_cast<float>(battle_grid.battle_grid_half);
  return (cell - (half - 0.5f)) * battle_values.battle_cell_size * world_values.world_scale;
}

float WorldToCell(float world) {
  const float half = static_cast<float>(battle_grid.battle_grid_half);
  return world / world_values.world_scale / battle_values.battle_cell_size + half;
}
