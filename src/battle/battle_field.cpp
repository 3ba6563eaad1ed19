#include "battle/battle_field.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/battle_grid.h"
#include "battle/battle_units.h"
#include "battle/skill_buttons.h"
#include "core/data_file.h"
#include "core/log.h"
#include "model/battle_field.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/engine_config.h"
#include "model/launch.h"
#include "model/object_entities.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/system.h"
#include "scene/object_entities.h"

namespace {

constexpr int64_t kSpawnRows = 5;  // cells of each team's spawn column
constexpr int64_t kPathFrames = 8;
constexpr int64_t kPathArrows = 6;

// Cells are checked against the grid of the scene's type: the battle writes the blocked values
// into its grids every frame, and a cell off the grid would land outside them.
bool OnScenesGrid(int64_t x, int64_t z) {
  const int64_t side = BattleGridSide(world_values.scene_type);
  return x >= 0 && x < side && z >= 0 && z < side;
}

// A battle-field line in a scene that lays no grid (any scene but the two battles) is logged and
// left out.
bool SceneHasGrid() {
  if (BattleGridSide(world_values.scene_type) > 0) return true;
  WriteLog("! Battle field line in a scene without a battle grid : " + data_file.line_key + " !");
  return false;
}

void LogCellOffGrid(int64_t x, int64_t z) {
  WriteLog("! ! Battle cell outside the grid : " + std::to_string(x) + "," + std::to_string(z) +
           " !");
}

void AddBlockedCell(int64_t x, int64_t z, int64_t value) {
  battle_field.BlockedBattleCells.Append() = {x, z, value};
}

int64_t MoveModeOf(const std::string& word) {
  if (word == "no_move") return kMoveModeNoMove;
  if (word == "rnd_turn") return kMoveModeRandomTurn;
  return kMoveModeRandomMove;
}

int64_t CreateMarker(const std::string& type, int8_t force_new) {
  int64_t e = CreateObjectEntity(type, -1, force_new);
  const float size = battle_values.battle_cell_size * world_values.world_scale;
  ScaleEntity2(e, size, size, size, kSpaceWorld);
  return e;
}

void LayGroundGrids() {
  BattleFieldState& f = battle_field;
  const float scale = world_values.world_scale;
  std::vector<std::pair<float, float>> places = {{0.0f, 0.0f}};
  if (world_values.scene_type == kSceneBigBattle) {
    const float h = static_cast<float>(battle_grid.battle_grid_half / 2) *
                    battle_values.battle_cell_size * scale;
    places = {{-h, h}, {-h, -h}, {h, h}, {h, -h}};
  }
  for (const auto& [x, z] : places) {
    int64_t e = CreateObjectEntity("btl_ground_grid", -1, 0);
    ScaleEntity2(e, scale, scale, scale, kSpaceWorld);
    MoveEntity2(e, x, 0.02f, z, kSpaceWorld);
    f.BattleGroundEntities.Append() = e;
  }
  if (battle_values.show_battle_markers == 1) return;
  for (f.BattleGroundEntities.Reset(); int64_t* e = f.BattleGroundEntities.Next();)
    HideEntity(*e, 1);
}

// Each team's five spawn cells in one column, from a random row. The bound keeps all five rows on
// the grid whatever cdrd_max_types_in_battle holds.
void PickSpawnRows() {
  const int64_t w = battle_grid.battle_grid_width, h = battle_grid.battle_grid_height;
  const int64_t bound = std::clamp<int64_t>(h - engine_config.cdrd_max_types_in_battle, 0,
                                            std::max<int64_t>(h - kSpawnRows, 0));
  const int64_t r1 = rand_upto(bound);
  const int64_t r2 = rand_upto(bound);
  for (int64_t i = 0; i < kSpawnRows && r1 + i < h; ++i)
    battle_field.Team1SpawnCells.Append() = {1, static_cast<int32_t>(r1 + i)};
  for (int64_t i = 0; i < kSpawnRows && r2 + i < h; ++i)
    battle_field.Team2SpawnCells.Append() = {static_cast<int32_t>(w - 1),
                                             static_cast<int32_t>(r2 + i)};
}

void BuildMarkers() {
  BattleFieldState& f = battle_field;
  for (int64_t i = 0; i < kPathFrames; ++i) {
    PathFrame& frame = f.BattlePathFrames.Append();
    frame.entity = CreateMarker("btl_frame_red", 0);
    HideEntity(frame.entity, 1);
  }
  f.selframe_entity = CreateMarker("btl_selframe", 0);
  HideEntity(f.selframe_entity, 1);
  f.attack_frame_entity = CreateMarker("btl_frame_attack", 0);
  HideEntity(f.attack_frame_entity, 1);
  for (int64_t i = 0; i < kPathArrows; ++i) {
    PathArrow& arrow = f.PathArrows.Append();
    arrow.entity = CreateMarker("btl_path_arrow_1", 1);
    arrow.material = object_entities.last_entity_material;
  }
  f.path_arrow_height_min = -0.35f;
  f.path_arrow_height_base = 0.25f;
  f.path_arrow_step = 0.01f;
  f.path_arrow_height = f.path_arrow_height_base;
}

void SpawnTeams() {
  for (int8_t team : {1, 2}) {
    FixedArray<RosterEntry>& roster =
        team == 1 ? launch.Team1RosterEntries : launch.Team2RosterEntries;
    int64_t spawned = 0;
    for (int64_t row = 1; row <= 5; ++row)
      if (roster[row].count >= 1 &&
          SpawnBattleUnit(team, roster[row].droid_type, static_cast<float>(roster[row].count)) != 0)
        ++spawned;
    // A side without a droid has lost before its first turn: say why the battle never starts.
    if (spawned == 0)
      WriteLog(
          "! Battle can't start : team " + std::to_string(team) + " has no droid (droid counts '" +
          (team == 1 ? launch.team1_counts : launch.team2_counts) + "' of the launch string) !");
  }
  if (launch.Team1RosterEntries[6].count >= 1)
    if (const int64_t unit = SpawnBattleCommander(1, kCommanderType); unit != 0)
      battle_field.commander_unit = std::to_string(unit);
  if (launch.Team2RosterEntries[6].count >= 1) SpawnBattleCommander(2, kCommanderType);
}

}  // namespace

void AddBattleFieldBlocks(const std::string& value) {
  if (!SceneHasGrid()) return;
  const int64_t n = CountFields(value, ";");
  for (int64_t i = 1; i <= n; ++i) {
    const std::string cell = TextField(value, i, ";");
    // An empty entry (a trailing ";") is the free cell 0,0; a cell with a field missing or no
    // number would block with a value nobody wrote.
    if (!cell.empty() && !(CountFields(cell, ",") >= 3 && IsNumberText(Field(cell, 1)) &&
                           IsNumberText(Field(cell, 2)) && IsNumberText(Field(cell, 3)))) {
      WriteLog("! Battle cell skipped : " + cell + " (x, z and a value wanted) !");
      continue;
    }
    const int64_t x = IntegerField(cell, 1), z = IntegerField(cell, 2);
    if (!OnScenesGrid(x, z)) {
      LogCellOffGrid(x, z);
      continue;
    }
    AddBlockedCell(x, z, IntegerField(cell, 3));
  }
}

void AddBattleFieldBlockArray(const std::string& value) {
  if (!SceneHasGrid()) return;
  const int64_t x1 = IntegerField(value, 1), z1 = IntegerField(value, 2);
  const int64_t x2 = IntegerField(value, 3), z2 = IntegerField(value, 4);
  const int64_t cell_value = IntegerField(value, 5);
  if (x2 < x1 || z2 < z1) {
    WriteLog("! Battle cell array with its corners in the wrong order : " + value +
             " (x1,z1 must not lie past x2,z2) : nothing blocked !");
    return;
  }
  // Only the part on the grid is walked, so a huge rectangle costs no more than the grid.
  const int64_t last = BattleGridSide(world_values.scene_type) - 1;
  if (!OnScenesGrid(x1, z1)) LogCellOffGrid(x1, z1);
  if (!OnScenesGrid(x2, z2)) LogCellOffGrid(x2, z2);
  for (int64_t x = std::max<int64_t>(x1, 0); x <= std::min(x2, last); ++x)
    for (int64_t z = std::max<int64_t>(z1, 0); z <= std::min(z2, last); ++z)
      AddBlockedCell(x, z, cell_value);
}

void SetCombatDroidStart(const std::string& value) {
  if (!SceneHasGrid()) return;
  const std::string side = Field(value, 2);
  Map<DroidStart>* starts = side == "player"  ? &battle_field.PlayerDroidStarts
                            : side == "enemy" ? &battle_field.EnemyDroidStarts
                                              : nullptr;
  if (!starts) {
    WriteLog("! Droid side neither player nor enemy : " + side + " !");
    return;
  }
  if (!combat_droid_types.CombatDroidTypes.Find(Field(value, 1))) {
    WriteLog("! Unknown combat droid type : " + Field(value, 1) + " (" + data_file.line_key +
             ") !");
    return;
  }
  const int64_t x = IntegerField(value, 3), z = IntegerField(value, 4);
  if (!OnScenesGrid(x, z)) {
    LogCellOffGrid(x, z);
    return;
  }
  starts->FindOrAdd(Field(value, 1)) = {x, z, IntegerField(value, 5), MoveModeOf(Field(value, 6))};
}

void SetUpBattleField() {
  const int64_t type = world_values.scene_type;
  if (type != kSceneSmallBattle && type != kSceneBigBattle) return;
  // The grids of this scene's type, all free: a battle reached after another scene type has the
  // right size, and a second battle starts clean.
  SetBattleGridSizes();
  CreatePathGrid();

  battle_field.BattleGroundEntities.Clear();
  LayGroundGrids();
  PickSpawnRows();
  mouse_set_position(static_cast<int>(settings.screen_width / 2),
                     static_cast<int>(settings.screen_height / 2));
  BuildMarkers();
  SpawnTeams();
  BuildSkillButtons(launch.side1_skill_codes);
}
