// Spawning battle units and commanders: numbers, records, start cells and headings, the turn order
// and the roster columns.
#include "battle/battle_units.h"

#include <filesystem>
#include <set>

#include "battle_fixture.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/battle_panel.h"
#include "model/defs/commander_skills.h"
#include "ui/battle_status.h"

namespace {

class BattleUnitsTest : public BattleTest {
 protected:
  // Each call leaves exactly five free cells, (column, 2) to (column, 6), so a side can hold five
  // droids before spawning fails, as the second test shows.
  static void FreeCells(List<GridCell>& cells, int32_t column) {
    cells.Clear();
    for (int32_t z = 2; z < 7; ++z) cells.Append() = {column, z};
  }
};

// Spawn numbers come from battle_values.droid_name_counter starting at 1000, and each success
// moves it on by one. Team 1 faces 90 degrees and team 2 faces 270.
TEST_F(BattleUnitsTest, AUnitGetsTheNextNumberItsTypesValuesAndItsSidesHeading) {
  FreeCells(battle_field.Team1SpawnCells, 1);
  FreeCells(battle_field.Team2SpawnCells, 7);
  // The casing model is loaded from the casing type's mesh file.
  std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/resources/meshes/bullet_case.mesh",
                        dir_ / "res/bullet_case.mesh");
  Add3DArchive("res", 0);
  Type("case", "bullet_case.mesh", "brass.png");
  dir_.Write("res/brass.png", TexturePicture());
  DroidType("turreted", true).ammo = "cased";

  // The return value is the new unit's number, which is also the key that Unit() looks it up by in
  // string form.
  EXPECT_EQ(SpawnBattleUnit(1, "turreted", 2.6f), 1000);
  EXPECT_EQ(SpawnBattleUnit(2, "plain", 7.0f), 1001);
  EXPECT_EQ(battle_values.droid_name_counter, 1002);

  const BattleUnit& u = Unit("1000");
  EXPECT_EQ(u.unit_number, 1000);
  EXPECT_EQ(u.droid_type, "turreted");
  EXPECT_EQ(u.team, 1);
  EXPECT_FLOAT_EQ(u.life, 2.6f);
  EXPECT_EQ(u.life_max, 3);
  EXPECT_EQ(u.action_points, 4);
  EXPECT_EQ(u.action_points_left, 4);
  EXPECT_FLOAT_EQ(u.initiative, 0.3f);
  EXPECT_FLOAT_EQ(u.defence, 2.0f);
  EXPECT_FLOAT_EQ(u.move_speed, 0.5f);
  EXPECT_FLOAT_EQ(u.turn_speed, 10.0f);
  EXPECT_FLOAT_EQ(u.top_turn_speed, 15.0f);
  EXPECT_EQ(u.weapons[0].gun, "gun");
  EXPECT_FLOAT_EQ(u.weapons[0].position[2], 0.6f);
  EXPECT_EQ(u.ammo, "cased");
  EXPECT_EQ(u.move_mode, kMoveModeRandomMove);
  // The x cell is the team's spawn column. The z cell is whichever of rows 2 to 6 was picked, so
  // the tests compare against u.cell_z rather than a fixed row.
  EXPECT_EQ(u.cell_x, 1);
  EXPECT_FLOAT_EQ(u.world_x, 1.0f);
  EXPECT_FLOAT_EQ(u.world_z, static_cast<float>(u.cell_z));
  EXPECT_FLOAT_EQ(u.body_yaw, 90.0f);
  EXPECT_FLOAT_EQ(u.top_yaw, 90.0f);
  EXPECT_FLOAT_EQ(Unit("1001").body_yaw, 270.0f);

  // The body stands on its cell: cell 1 of 8 lies 2.5 cells left of the centre.
  kengine::Vec3 at = WorldPosition(u.base_entity);
  EXPECT_NEAR(at.x, -2.5f * 35.15f, 1e-3);
  // Depth is centred the same way as x: row 2, for example, gives (2 - 3.5) * 35.15, about -52.7.
  EXPECT_NEAR(at.z, (static_cast<float>(u.cell_z) - 3.5f) * 35.15f, 1e-3);
  EXPECT_NEAR(at.y, -1.45f, 1e-5);

  // Both spawns enter the turn order in the order they were spawned, each carrying its team and
  // its initiative.
  std::vector<TurnOrderEntry> order = Items(turn_order.TurnOrder);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].unit_number, 1000);
  EXPECT_EQ(order[0].team, 1);
  EXPECT_FLOAT_EQ(order[0].initiative, 0.3f);
  EXPECT_EQ(order[1].unit_number, 1001);
  EXPECT_EQ(order[1].phase, 0.0f);

  // The casing model the shots copy, under a number of the per-instance pool.
  const int64_t casing = u.weapons[0].casing_entity;
  // Only the "turreted" type, whose ammo is "cased", gets a casing entity, and unit 1001's plain
  // type gets none.
  ASSERT_TRUE(IsEntity(casing));
  EXPECT_EQ(Entity(casing).mesh, Model().meshes.at(number_pools.instance_material_next));
  EXPECT_TRUE(IsMaterial(number_pools.instance_material_next));
  EXPECT_FALSE(IsEntity(Unit("1001").weapons[0].casing_entity));
}

TEST_F(BattleUnitsTest, UnitsOfOneSideNeverShareASpawnCellAndFixedStartsTakeOneToo) {
  FreeCells(battle_field.Team1SpawnCells, 1);
  FreeCells(battle_field.Team2SpawnCells, 7);
  // A fixed start is keyed by type name and holds x, z, heading and movement mode. The player's
  // starts serve team 1 and the enemy's serve team 2.
  battle_field.PlayerDroidStarts.FindOrAdd("sniper_1") = {3, 6, 45, kMoveModeNoMove};
  battle_field.EnemyDroidStarts.FindOrAdd("emi_1") = {6, 0, 180, kMoveModeRandomTurn};
  DroidType("sniper_1", true);
  DroidType("emi_1", false);

  std::set<std::pair<int64_t, int64_t>> cells;
  const char* types[] = {"plain", "sniper_1", "turreted", "emi_1", "plain"};
  for (const char* type : types) {
    // Five team-1 spawns empty the five-cell list. So the sniper, although placed at its fixed
    // start, still consumes a spawn cell, and emi_1, which has only an enemy start, takes an
    // ordinary one.
    const BattleUnit& u = Unit(std::to_string(SpawnBattleUnit(1, type, 5)));
    EXPECT_TRUE(cells.insert({u.cell_x, u.cell_z}).second) << type;
  }
  EXPECT_TRUE(battle_field.Team1SpawnCells.Empty());

  // The player's start places team 1's sniper; team 2's sniper takes only the enemy starts.
  const BattleUnit& sniper = Unit("1001");
  EXPECT_EQ(sniper.cell_x, 3);
  EXPECT_EQ(sniper.cell_z, 6);
  EXPECT_FLOAT_EQ(sniper.body_yaw, 45.0f);
  EXPECT_EQ(sniper.move_mode, kMoveModeNoMove);
  // "sniper_1" has no enemy start, so team 2's copy lands in column 7 with the side's default
  // heading.
  const BattleUnit& enemy_sniper = Unit(std::to_string(SpawnBattleUnit(2, "sniper_1", 5)));
  EXPECT_EQ(enemy_sniper.cell_x, 7);
  EXPECT_FLOAT_EQ(enemy_sniper.body_yaw, 270.0f);
  const BattleUnit& enemy_emi = Unit(std::to_string(SpawnBattleUnit(2, "emi_1", 5)));
  EXPECT_EQ(enemy_emi.cell_x, 6);
  EXPECT_EQ(enemy_emi.cell_z, 0);
  EXPECT_EQ(enemy_emi.move_mode, kMoveModeRandomTurn);
  // The enemy sniper and emi each took one of team 2's five cells, leaving 5 - 2 = 3.
  EXPECT_EQ(battle_field.Team2SpawnCells.Size(), 3);

  // A sixth droid of team 1 finds no cell: nothing is spawned and the log says why.
  const int64_t counter = battle_values.droid_name_counter;
  // A failed spawn returns 0 and leaves the counter and the unit map unchanged: 5 + 2 = 7 units.
  EXPECT_EQ(SpawnBattleUnit(1, "plain", 5), 0);
  EXPECT_EQ(battle_values.droid_name_counter, counter);
  EXPECT_EQ(battle_units.BattleUnits.Size(), 7);
  EXPECT_TRUE(Logged("! ! No free spawn cell for plain of team 1 !"));
}

TEST_F(BattleUnitsTest, RosterRowsStackPerSide) {
  FreeCells(battle_field.Team1SpawnCells, 1);
  FreeCells(battle_field.Team2SpawnCells, 7);
  // Numbers alternate by spawn order: team 1 gets 1000, 1002 and 1003, and team 2 gets 1001 and
  // 1004.
  for (int8_t team : {1, 2, 1, 1, 2}) SpawnBattleUnit(team, "plain", 5);
  // The commander gets no roster row, so team 1 still lists three rows.
  SpawnBattleCommander(1, kCommanderType);
  KeepUnitColumnsUpToDate();
  std::vector<RosterPanelRow> one = Items(battle_panel.Team1RosterPanel);
  std::vector<RosterPanelRow> two = Items(battle_panel.Team2RosterPanel);
  ASSERT_EQ(one.size(), 3u);
  ASSERT_EQ(two.size(), 2u);
  // Rows stack 28 units apart from y = 0 within each side's panel.
  const float ys[] = {0, 28, 56};
  const char* keys[] = {"1000", "1002", "1003"};
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_FLOAT_EQ(one[i].y, ys[i]);
    EXPECT_EQ(one[i].unit, keys[i]);
    EXPECT_EQ(one[i].highlight, 0);
    EXPECT_FLOAT_EQ(one[i].alpha, 200.0f);
  }
  EXPECT_FLOAT_EQ(two[1].y, 28.0f);
  EXPECT_EQ(two[1].unit, "1004");
}

TEST_F(BattleUnitsTest, CommandersHoverBeyondTheirEdgeStartingReady) {
  CombatDroidType& type = DroidType(kCommanderType, false);
  // max_able_resp becomes the commander's starting readiness.
  type.max_able_resp = 150;
  type.idle_move_shift = 0.1f;
  type.idle_move_speed = 0.02f;
  type.idle_particle = {"hover_dust", 0, -0.5f, 0};
  struct Case {
    int8_t team;
    float x, yaw;
  } cases[] = {{1, -193.0f, 90.0f}, {2, 193.0f, 270.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.team));
    const BattleUnit& u = Unit(std::to_string(SpawnBattleCommander(c.team, kCommanderType)));
    EXPECT_FLOAT_EQ(u.world_x, c.x);
    EXPECT_FLOAT_EQ(u.world_z, 20.0f);
    EXPECT_FLOAT_EQ(u.world_y, 0.0f);
    EXPECT_FLOAT_EQ(u.idle_home[0], c.x);
    EXPECT_FLOAT_EQ(u.next_z, 20.0f);
    EXPECT_FLOAT_EQ(u.life, 1.0f);
    EXPECT_EQ(u.life_max, 1);
    EXPECT_EQ(u.readiness, 150);
    EXPECT_FLOAT_EQ(u.idle_speed, 0.02f);
    EXPECT_EQ(u.idle_particle, "hover_dust");
    // No spawn cell: the cell stays the grid centre's.
    EXPECT_EQ(u.cell_x, 4);
    EXPECT_EQ(u.cell_z, 4);
    EXPECT_TRUE(u.weapons[0].gun.empty());
    kengine::Vec3 at = WorldPosition(u.base_entity);
    EXPECT_NEAR(at.x, c.x, 1e-4);
    EXPECT_NEAR(at.y, 20.0f, 1e-4);
    // The unit's node is placed at the same x as its base entity.
    EXPECT_NEAR(kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, u.node))
                    .position.x,
                c.x, 1e-4);
    // The idle anchor rides on the node, half a data unit below it.
    EXPECT_NEAR(WorldPosition(u.idle_anchor).y, 15.0f, 1e-4);
    EXPECT_TRUE(Entity(u.idle_anchor).hidden);
  }
  // The commanders appear in the turn order but in neither roster panel.
  KeepUnitColumnsUpToDate();
  EXPECT_EQ(battle_panel.Team1RosterPanel.Size(), 0);
  EXPECT_EQ(turn_order.TurnOrder.Size(), 2);
}

}  // namespace
