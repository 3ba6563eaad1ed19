// The droid-battle field of the scene: the cells the scene blocks, the fixed starts of droid types,
// the free spawn cells of both teams, and the marker models (ground grids, path-cell frames, the
// selection and attack frames, path arrows) that the set-up builds.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// One cell of the battle grid: column x, row z (the path search calls the second axis y).
struct GridCell {
  int32_t x;
  int32_t z;
};

// A cell the scene blocks; value is what the battle writes into the grid there every frame.
struct BlockedCell {
  int64_t cell_x;
  int64_t cell_z;
  int64_t value;
};

// The values of DroidStart::move_mode and BattleUnit::move_mode.
inline constexpr int64_t kMoveModeNoMove = 20;
inline constexpr int64_t kMoveModeRandomTurn = 21;
inline constexpr int64_t kMoveModeRandomMove = 22;

// The fixed start of one combat-droid type on one side.
struct DroidStart {
  int64_t cell_x;
  int64_t cell_z;
  int64_t facing;     // start heading, degrees
  int64_t move_mode;  // one of the kMoveMode values
};

// One of the red frames that mark the cells of a planned path.
struct PathFrame {
  int64_t entity;
  float cell_x;
  float cell_z;
};

// One of the arrows over the first cells of a previewed path.
struct PathArrow {
  int64_t entity;
  int64_t material;
};

struct BattleFieldState {
  List<BlockedCell> BlockedBattleCells;
  Map<DroidStart> PlayerDroidStarts;  // key: combat-droid type
  Map<DroidStart> EnemyDroidStarts;
  List<GridCell> Team1SpawnCells;  // free start cells, rising rows
  List<GridCell> Team2SpawnCells;

  List<int64_t> BattleGroundEntities;  // the ground grids
  List<PathFrame> BattlePathFrames;
  List<PathArrow> PathArrows;
  int64_t selframe_entity = 0;
  int64_t attack_frame_entity = 0;
  // Bobbing of the path arrows.
  float path_arrow_height_min = 0.0f;
  float path_arrow_height_base = 0.0f;
  float path_arrow_step = 0.0f;
  float path_arrow_height = 0.0f;

  std::string commander_unit;  // key of the player's commander; empty when there is none
};
// Owner: battle/
inline BattleFieldState battle_field;
