// The demo location's two battles: each sets up its field and spawns the teams of the launch
// string on free cells; units walk searched paths, shots need a clear line, the destroyed free
// their cells, and a second battle in one run starts clean.
#include <set>

#include "battle/cell_pick.h"
#include "battle/line_of_fire.h"
#include "battle/path_requests.h"
#include "battle/unit_destruction.h"
#include "battle/unit_moves.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "demo_battle_fixture.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/frame_loop.h"
#include "model/path_requests.h"
#include "ui/battle_status.h"

namespace {

struct Launch {
  const char* name;
  std::string parameters;
};

class BattleScenesTest : public DemoBattleTest {
 protected:
  // The droids of a roster, in spawn order, and whether it has a commander.
  static std::vector<std::pair<std::string, int64_t>> Droids(FixedArray<RosterEntry>& roster) {
    std::vector<std::pair<std::string, int64_t>> droids;
    for (int64_t row = 1; row <= 5; ++row)
      if (roster[row].count >= 1) droids.push_back({roster[row].droid_type, roster[row].count});
    return droids;
  }

  static std::vector<BattleUnit*> UnitsInSpawnOrder() {
    std::vector<BattleUnit*> units;
    for (const TurnOrderEntry& e : Items(turn_order.TurnOrder))
      units.push_back(battle_units.BattleUnits.Find(std::to_string(e.unit_number)));
    return units;
  }

  // The search's grid as the turn loop leaves it, and the battle grid with the units' numbers.
  static void RefreshGrids() {
    MarkOccupiedCells();
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();)
      if (u->life > 0 && u->droid_type != kCommanderType)
        battle_grid.BattleGrid(u->cell_x, u->cell_z) = u->unit_number;
  }

  // The first droid of the team.
  static BattleUnit& Droid(int8_t team) {
    for (BattleUnit* u : UnitsInSpawnOrder())
      if (u->team == team && u->droid_type != kCommanderType) return *u;
    return *UnitsInSpawnOrder().front();
  }
};

const Launch kLaunches[] = {
    {"built-in", ""},
    {"given", "Loc;Ground;5,0,7.6,12,3,1;2,2,0,2,2,0;1ss,5rpr;4am;x;1"},
};

TEST_F(BattleScenesTest, EachBattleSpawnsTheRostersUnitsOnFreeCells) {
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    for (const Launch& l : kLaunches) {
      SCOPED_TRACE(std::string(scene) + " " + l.name);
      const int64_t first_number = battle_values.droid_name_counter;
      Load(scene, l.parameters.empty() ? BuiltInLaunchParameters() : l.parameters);
      EXPECT_EQ(LogLines().end()[-2], "Error count : 0");
      EXPECT_EQ(ErrorLines(), Texts{});

      const int64_t side = world_values.scene_type == kSceneBigBattle ? 16 : 8;
      EXPECT_EQ(battle_grid.battle_grid_width, side);
      EXPECT_EQ(battle_field.BattleGroundEntities.Size(), side == 8 ? 1 : 4);
      std::set<std::pair<int64_t, int64_t>> blocked;
      for (const BlockedCell& b : Items(battle_field.BlockedBattleCells))
        if (b.value != 0) blocked.insert({b.cell_x, b.cell_z});
      EXPECT_FALSE(blocked.empty());

      auto team1 = Droids(launch.Team1RosterEntries), team2 = Droids(launch.Team2RosterEntries);
      const bool commander1 = launch.Team1RosterEntries[6].count >= 1;
      const bool commander2 = launch.Team2RosterEntries[6].count >= 1;
      std::vector<BattleUnit*> units = UnitsInSpawnOrder();
      ASSERT_EQ(units.size(), team1.size() + team2.size() + commander1 + commander2);
      EXPECT_EQ(battle_units.BattleUnits.Size(), static_cast<int64_t>(units.size()));

      std::set<std::pair<int64_t, int64_t>> cells;
      for (size_t i = 0; i < units.size(); ++i) {
        const BattleUnit& u = *units[i];
        SCOPED_TRACE(u.droid_type);
        EXPECT_EQ(u.unit_number, first_number + static_cast<int64_t>(i));
        const bool droid = i < team1.size() + team2.size();
        if (!droid) {
          EXPECT_EQ(u.droid_type, kCommanderType);
          EXPECT_NEAR(std::abs(WorldPosition(u.base_entity).x),
                      std::round((side - (side / 2 - 0.5f) + 1) * 35.15f), 1e-3);
          continue;
        }
        const bool first_team = i < team1.size();
        const auto& [type, life] = first_team ? team1[i] : team2[i - team1.size()];
        EXPECT_EQ(u.droid_type, type);
        EXPECT_EQ(u.team, first_team ? 1 : 2);
        EXPECT_EQ(u.life, static_cast<float>(life));
        // On the grid, on a cell of its own that the scene leaves free.
        EXPECT_TRUE(IsBattleCell(u.cell_x, u.cell_z));
        EXPECT_TRUE(cells.insert({u.cell_x, u.cell_z}).second);
        EXPECT_EQ(blocked.count({u.cell_x, u.cell_z}), 0u);
        Map<DroidStart>& starts =
            first_team ? battle_field.PlayerDroidStarts : battle_field.EnemyDroidStarts;
        if (!starts.Find(u.droid_type)) {
          EXPECT_EQ(u.cell_x, first_team ? 1 : side - 1);
        }
        // Its models stand on the cell.
        ASSERT_TRUE(IsEntity(u.base_entity));
        EXPECT_TRUE(Entity(u.base_entity).mesh);
        EXPECT_NEAR(WorldPosition(u.base_entity).x, CellToWorld(static_cast<float>(u.cell_x)),
                    1e-3);
        EXPECT_NEAR(WorldPosition(u.base_entity).z, CellToWorld(static_cast<float>(u.cell_z)),
                    1e-3);
        EXPECT_TRUE(IsEntity(u.top_entity));
        EXPECT_TRUE(IsBillboardGroup(u.title_group));
        EXPECT_GT(u.height, 0.0f);
      }
      KeepUnitColumnsUpToDate();
      EXPECT_EQ(battle_panel.Team1RosterPanel.Size(), static_cast<int64_t>(team1.size()));
    }
  }
}

TEST_F(BattleScenesTest, ASecondBattleInOneRunStartsClean) {
  Load("battle_big.scn", BuiltInLaunchParameters());
  // The first battle ended in a retreat whose result window was shown and left.
  BattlePanelState& panel = battle_panel;
  panel.battle_result_mode = kResultRetreat;
  panel.retreat_loss_percent = 40;
  panel.battle_result_alpha = 250;
  panel.battle_leave_requested = 1;
  panel.battle_options_open = 1;
  panel.unit_tip_delay = 0;
  Load("battle_small.scn", "Loc;Ground;1,0,0,0,0,0;0,1,0,0,0,0;;;x;1");
  EXPECT_EQ(panel.battle_result_mode, kResultNormal);
  EXPECT_EQ(panel.retreat_loss_percent, 0);
  EXPECT_EQ(panel.battle_result_alpha, 0);
  EXPECT_EQ(panel.battle_leave_requested, 0);
  EXPECT_EQ(panel.battle_options_open, 0);
  EXPECT_EQ(battle_units.BattleUnits.Size(), 2);
  EXPECT_EQ(turn_order.TurnOrder.Size(), 2);
  KeepUnitColumnsUpToDate();
  EXPECT_EQ(battle_panel.Team1RosterPanel.Size(), 1);
  EXPECT_FLOAT_EQ(battle_panel.Team1RosterPanel.First()->y, 0.0f);
  EXPECT_EQ(battle_field.BlockedBattleCells.Size(), 4);
  EXPECT_EQ(battle_field.Team1SpawnCells.Size(), 4);
  EXPECT_EQ(battle_field.BattlePathFrames.Size(), 8);
  EXPECT_EQ(battle_field.EnemyDroidStarts.Size(), 1);
  EXPECT_EQ(battle_field.commander_unit, "");
  EXPECT_EQ(battle_grid.PathGrid.Width(), 8);
  // Unit numbers go on through the run.
  EXPECT_EQ(Items(turn_order.TurnOrder).front().unit_number, 1012);

  // A scene of another type leaves no battle behind.
  Load("town.scn", BuiltInLaunchParameters());
  EXPECT_TRUE(battle_units.BattleUnits.Empty());
  EXPECT_TRUE(turn_order.TurnOrder.Empty());
  EXPECT_TRUE(battle_field.BlockedBattleCells.Empty());
  EXPECT_EQ(battle_grid.PathGrid.Width(), 0);
}

TEST_F(BattleScenesTest, AUnitWalksItsSearchedPathToTheTargetCell) {
  Load("battle_small.scn", BuiltInLaunchParameters());
  RefreshGrids();
  BattleUnit& u = Droid(1);
  const std::string key = std::to_string(u.unit_number);
  // The far corner of the own side: around the scene's cover and the other droids.
  int64_t target_x = 0, target_z = u.cell_z >= 4 ? 0 : 7;
  ASSERT_GT(CheckPathToCell(u.cell_x, u.cell_z, target_x, target_z), 2);
  u.action_points_left = 20;
  ASSERT_EQ(CalcPathToCell(key, target_x, target_z), 1);
  EXPECT_EQ(u.path.Size(), path_requests.last_path_count);

  // As the executor walks it: a step toward each cell, then on to the next.
  while (GridCell* next = u.path.First()) {
    u.next_x = static_cast<float>(next->x);
    u.next_z = static_cast<float>(next->z);
    u.action_step = 2;
    int frames = 0;
    while (MoveBattleUnitStep(key) == 1) ASSERT_LT(++frames, 1000);
    EXPECT_EQ(std::abs(u.cell_x - next->x) + std::abs(u.cell_z - next->z), 0);
    EXPECT_EQ(battle_grid.PathGrid(next->x, next->z), 0) << "walked onto an occupied cell";
    u.world_x = u.next_x;
    u.world_z = u.next_z;
    u.path.DeleteCurrent();
  }
  EXPECT_EQ(u.cell_x, target_x);
  EXPECT_EQ(u.cell_z, target_z);
  // The last step ends within half a step of the cell's centre.
  const float half_step = u.move_speed / 2 * 35.15f;
  EXPECT_NEAR(WorldPosition(u.base_entity).x, CellToWorld(0), half_step);
  EXPECT_NEAR(WorldPosition(u.base_entity).z, CellToWorld(static_cast<float>(target_z)), half_step);
}

TEST_F(BattleScenesTest, AShotThroughAUnitOrCoverIsRefused) {
  Load("battle_small.scn", BuiltInLaunchParameters());
  std::vector<BattleUnit*> units = UnitsInSpawnOrder();
  const std::string a = std::to_string(units[0]->unit_number);
  const std::string b = std::to_string(units[1]->unit_number);
  const std::string c = std::to_string(units[5]->unit_number);
  // The others out of the way, a in a row with c on row 7: it shoots at c, b stands between or
  // aside.
  for (size_t i = 0; i < units.size(); ++i)
    if (i != 0 && i != 1 && i != 5 && units[i]->droid_type != kCommanderType)
      PlaceBattleUnitAtCell(std::to_string(units[i]->unit_number), 7, 0);
  PlaceBattleUnitAtCell(a, 0, 7);
  PlaceBattleUnitAtCell(c, 6, 7);
  PlaceBattleUnitAtCell(b, 3, 7);
  Unit(a).target = Unit(c).unit_number;
  EXPECT_EQ(CheckLineOfFire(a), 0);
  PlaceBattleUnitAtCell(b, 3, 6);
  EXPECT_EQ(CheckLineOfFire(a), 1);
  // The crate on cell (2, 4) covers a unit behind it.
  PlaceBattleUnitAtCell(a, 0, 4);
  PlaceBattleUnitAtCell(c, 4, 4);
  EXPECT_EQ(CheckLineOfFire(a), 0);
}

TEST_F(BattleScenesTest, ADestroyedUnitLeavesItsCellFree) {
  Load("battle_small.scn", BuiltInLaunchParameters());
  RefreshGrids();
  BattleUnit& u = Droid(2);
  const int64_t x = u.cell_x, z = u.cell_z;
  ASSERT_EQ(battle_grid.BattleGrid(x, z), u.unit_number);
  const int64_t entries = turn_order.TurnOrder.Size();
  DestroyBattleUnit(std::to_string(u.unit_number));
  EXPECT_EQ(battle_grid.BattleGrid(x, z), 0);
  EXPECT_EQ(turn_order.TurnOrder.Size(), entries - 1);
  EXPECT_EQ(u.life, 0.0f);
  // The next refresh of the search's grid lets walks through the cell.
  RefreshGrids();
  EXPECT_EQ(battle_grid.PathGrid(x, z), 0);
  EXPECT_EQ(ErrorLines(), Texts{});
}

TEST_F(BattleScenesTest, TheMouseFindsTheCellOnTheGroundTheStaticGeometryDraws) {
  EngineConfig& c = engine_config;
  c.stat_geometry_use = 1;
  c.stat_geometry_size_x = 1000;
  c.stat_geometry_size_y = 500;
  c.stat_geometry_size_z = 1000;
  Load("battle_small.scn", "Loc;Ground;1,0,0,0,0,0;0,1,0,0,0,0;;;x;1");
  // The ground is batched: its own entity is hidden.
  int64_t ground = 0;
  for (const auto& [number, e] : Model().entities)
    if (e.pick_mask == 8 && e.hidden && e.batched) ground = number;
  ASSERT_NE(ground, 0);

  engine_set_screen_size(1024, 768);
  const int64_t camera = number_pools.main_camera_number;
  CreateCamera(camera, 0, 0, 100, 100);
  frame_loop.mouse_pos_x = 512;
  frame_loop.mouse_pos_y = 384;
  // Straight above the middle of cell (5, 6), which no unit or cover holds.
  const float x = CellToWorld(5.0f), z = CellToWorld(6.0f);
  MoveCamera2(camera, x, 400, z, 0);
  CameraLookAt(camera, x, 0, z + 0.01f);
  PickCellUnderMouse();
  EXPECT_EQ(battle_pointer.mouse_on_grid, 1);
  EXPECT_FLOAT_EQ(battle_pointer.hovered_cell_x, 5.0f);
  EXPECT_FLOAT_EQ(battle_pointer.hovered_cell_z, 6.0f);
  EXPECT_EQ(battle_pointer.hovered_unit, "");
}

}  // namespace
