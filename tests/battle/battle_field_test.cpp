// The battle field of a scene: the keywords that block cells and fix droid starts, and the set-up
// that lays the grid, picks the spawn rows, builds the markers and spawns both teams.
#include "battle/battle_field.h"

#include "battle/battle_units_frame.h"
#include "battle_fixture.h"
#include "core/log.h"
#include "defs/launch.h"
#include "model/battle_panel.h"
#include "model/launch.h"
#include "model/settings.h"
#include "model/skill_buttons.h"
#include "platform/input.h"
#include "ui/battle_status.h"

namespace {

class BattleFieldTest : public BattleTest {
 protected:
  // One droid a side, so that the scenes of the keyword tests hold a battle that starts.
  void SetUp() override {
    BattleTest::SetUp();
    SplitLaunchParameters("L;G;1,0,0,0,0,0;1,0,0,0,0,0;x;x;s;1");
    DroidType("light_raider_1", true);
  }
  static std::string Blocked() {
    std::string text;
    for (const BlockedCell& b : Items(battle_field.BlockedBattleCells))
      text += (text.empty() ? "" : " ") + std::to_string(b.cell_x) + "," +
              std::to_string(b.cell_z) + "=" + std::to_string(b.value);
    return text;
  }
};

TEST_F(BattleFieldTest, BlockKeywordsAddTheirCellsInOrderAndRefuseCellsOffTheGrid) {
  struct Case {
    const char* keyword;
    const char* value;
    const char* blocked;
    int64_t errors;
  } cases[] = {
      {"add_bat_field_block", "2,3,1;4,5,1", "2,3=1 4,5=1", 0},
      // A trailing ";" is an empty cell: (0, 0) with value 0, which leaves the cell free.
      {"add_bat_field_block", "2,3,1;4,5,1;", "2,3=1 4,5=1 0,0=0", 0},
      {"add_bat_field_block", "8,0,1;0,-1,1;7,7,3", "7,7=3", 2},
      // A cell without its value, or with a field that is no number, blocks nothing and is said.
      {"add_bat_field_block", "3,3;5,5,1;x,2,1", "5,5=1", 2},
      {"add_bat_field_block_array", "0,0,2,1,5", "0,0=5 0,1=5 1,0=5 1,1=5 2,0=5 2,1=5", 0},
      // Corners in the wrong order build nothing, which the log says.
      {"add_bat_field_block_array", "2,1,0,0,5", "", 1},
      // Only the part on the grid is walked, however far the rectangle reaches.
      {"add_bat_field_block_array", "6,-3,1000000000,0,2", "6,0=2 7,0=2", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + "=" + c.value);
    const size_t errors = ErrorLines().size();
    LoadScene(std::string("scene_type=droid_battle_small\n") + c.keyword + "=" + c.value + "\n");
    EXPECT_EQ(Blocked(), c.blocked);
    EXPECT_EQ(static_cast<int64_t>(ErrorLines().size() - errors), c.errors);
  }
  EXPECT_TRUE(Logged("! ! Battle cell outside the grid : 1000000000,0 !"));
  EXPECT_TRUE(Logged("! Battle cell skipped : 3,3 (x, z and a value wanted) !"));
  EXPECT_TRUE(
      Logged("! Battle cell array with its corners in the wrong order : 2,1,0,0,5 (x1,z1 "
             "must not lie past x2,z2) : nothing blocked !"));
}

// In a scene without a battle grid the battle-field lines have no cells to name: each is said and
// left out.
TEST_F(BattleFieldTest, BattleFieldLinesInASceneWithoutAGridAreRefused) {
  LoadScene(
      "scene_type=stat_town\n"
      "set_cdrd_pos=light_raider_1,player,1,1,100,no_move\n"
      "add_bat_field_block=1,1,1\n"
      "add_bat_field_block_array=0,0,1,1,1\n");
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{
                "! Battle field line in a scene without a battle grid : set_cdrd_pos ! (string "
                "num 2) ",
                "! Battle field line in a scene without a battle grid : add_bat_field_block ! "
                "(string num 3) ",
                "! Battle field line in a scene without a battle grid : add_bat_field_block_array "
                "! (string num 4) "}));
  EXPECT_TRUE(battle_field.BlockedBattleCells.Empty());
  EXPECT_TRUE(battle_field.PlayerDroidStarts.Empty());
}

TEST_F(BattleFieldTest, FixedStartsBySideWithTheirMovementModes) {
  for (const char* type : {"sniper_1", "emi_1", "heavy_droid_1", "grenader_1"})
    DroidType(type, false);
  LoadScene(
      "scene_type=droid_battle_big\n"
      "set_cdrd_pos=sniper_1,player,3,4,45,no_move\n"
      "set_cdrd_pos=emi_1,player,3,5,0,rnd_turn\n"
      "set_cdrd_pos=heavy_droid_1,player,1,1,90,rnd_move\n"
      "set_cdrd_pos=grenader_1,player,1,2,90,\n"
      "set_cdrd_pos=light_raider_1,player,1,3,90,RND_TURN\n"
      "set_cdrd_pos=sniper_1,enemy,14,4,270,rnd_turn\n"
      "set_cdrd_pos=sniper_1,enemy,15,9,180,no_move\n"
      "set_cdrd_pos=emi_1,neutral,1,1,0,no_move\n"
      "set_cdrd_pos=emi_1,enemy,16,1,0,no_move\n"
      "set_cdrd_pos=scout,player,2,2,0,no_move\n");
  struct Case {
    Map<DroidStart>* starts;
    const char* type;
    DroidStart start;
  } cases[] = {
      {&battle_field.PlayerDroidStarts, "sniper_1", {3, 4, 45, 20}},
      {&battle_field.PlayerDroidStarts, "emi_1", {3, 5, 0, 21}},
      {&battle_field.PlayerDroidStarts, "heavy_droid_1", {1, 1, 90, 22}},
      {&battle_field.PlayerDroidStarts, "grenader_1", {1, 2, 90, 22}},
      {&battle_field.PlayerDroidStarts, "light_raider_1", {1, 3, 90, 22}},
      // A later line for the same type and side replaces the earlier one.
      {&battle_field.EnemyDroidStarts, "sniper_1", {15, 9, 180, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const DroidStart* s = c.starts->Find(c.type);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->cell_x, c.start.cell_x);
    EXPECT_EQ(s->cell_z, c.start.cell_z);
    EXPECT_EQ(s->facing, c.start.facing);
    EXPECT_EQ(s->move_mode, c.start.move_mode);
  }
  // The unknown side word, the start off the 16 x 16 grid and the droid type that is not
  // configured are logged and refused.
  EXPECT_EQ(battle_field.PlayerDroidStarts.Size(), 5);
  EXPECT_EQ(battle_field.EnemyDroidStarts.Size(), 1);
  EXPECT_EQ(ErrorLines().size(), 3u);
  EXPECT_EQ(ErrorLines().back(),
            "! Unknown combat droid type : scout (set_cdrd_pos) ! (string num 11) ");
}

TEST_F(BattleFieldTest, SpawnRowsStayOnTheGridWhateverTheConfigurationSays) {
  for (int64_t types : {-3, 0, 4, 5, 8, 100}) {
    for (int round = 0; round < 20; ++round) {
      battle_field.Team1SpawnCells.Clear();
      battle_field.Team2SpawnCells.Clear();
      engine_config.cdrd_max_types_in_battle = types;
      world_values.scene_type = kSceneSmallBattle;
      launch.Team1RosterEntries.Create(7);
      launch.Team2RosterEntries.Create(7);
      SetUpBattleField();
      SCOPED_TRACE(types);
      std::vector<GridCell> one = Items(battle_field.Team1SpawnCells);
      std::vector<GridCell> two = Items(battle_field.Team2SpawnCells);
      ASSERT_EQ(one.size(), 5u);
      ASSERT_EQ(two.size(), 5u);
      for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(one[i].x, 1);
        EXPECT_EQ(two[i].x, 7);
        EXPECT_EQ(one[i].z, one[0].z + static_cast<int32_t>(i));
        EXPECT_EQ(two[i].z, two[0].z + static_cast<int32_t>(i));
      }
      EXPECT_GE(one[0].z, 0);
      EXPECT_LE(one[4].z, 7);
      EXPECT_LE(two[4].z, 7);
      // With 8 types the bound is 0: both columns start at the first row.
      if (types >= 8) {
        EXPECT_EQ(one[0].z + two[0].z, 0);
      }
    }
  }
}

TEST_F(BattleFieldTest, SetUpLaysTheGridsMarkersTeamsAndPanel) {
  settings.screen_width = 1280;
  settings.screen_height = 720;
  SplitLaunchParameters("Loc;Ground;2.4,0,7,0,3,1;1,1,1,1,1,0;1ss,1se;x;scene;1");
  DroidType("light_raider_1", true);
  for (const char* type : {"heavy_droid_1", "grenader_1", "sniper_1", "emi_1"})
    DroidType(type, false);
  DroidType(kCommanderType, false).max_able_resp = 100;
  engine_config.cdrd_max_types_in_battle = 0;

  struct Case {
    int64_t scene_type;
    size_t grids;
    float at;  // |x| and |z| of each grid
  } cases[] = {{kSceneSmallBattle, 1, 0.0f}, {kSceneBigBattle, 4, 140.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene_type);
    world_values.scene_type = c.scene_type;
    LoadScene(c.scene_type == kSceneSmallBattle ? "scene_type=droid_battle_small\n"
                                                : "scene_type=droid_battle_big\n");
    std::vector<int64_t> grids = Items(battle_field.BattleGroundEntities);
    ASSERT_EQ(grids.size(), c.grids);
    for (int64_t e : grids) {
      EXPECT_TRUE(Entity(e).hidden);
      EXPECT_NEAR(std::abs(WorldPosition(e).x), c.at, 1e-3);
      EXPECT_NEAR(std::abs(WorldPosition(e).z), c.at, 1e-3);
      EXPECT_NEAR(WorldPosition(e).y, 0.02f, 1e-6);
      EXPECT_NEAR(Entity(e).place.scale.x, 10.0f, 1e-6);
    }
    std::vector<PathFrame> frames = Items(battle_field.BattlePathFrames);
    ASSERT_EQ(frames.size(), 8u);
    for (const PathFrame& f : frames) {
      EXPECT_TRUE(Entity(f.entity).hidden);
      EXPECT_NEAR(Entity(f.entity).place.scale.y, 35.15f, 1e-4);
    }
    EXPECT_TRUE(Entity(battle_field.selframe_entity).hidden);
    EXPECT_TRUE(Entity(battle_field.attack_frame_entity).hidden);
    std::vector<PathArrow> arrows = Items(battle_field.PathArrows);
    ASSERT_EQ(arrows.size(), 6u);
    for (size_t i = 0; i < arrows.size(); ++i) {
      EXPECT_FALSE(Entity(arrows[i].entity).hidden);
      EXPECT_GT(arrows[i].material, 0);
      if (i > 0) {
        EXPECT_NE(arrows[i].material, arrows[i - 1].material);
      }
    }
    EXPECT_FLOAT_EQ(battle_field.path_arrow_height, 0.25f);

    // Rows 1, 3 and 5 of team 1 (rows of 0 spawn nothing), all five of team 2, team 1's
    // commander only.
    EXPECT_EQ(turn_order.TurnOrder.Size(), 3 + 5 + 1);
    // The panel's first frame: a row per droid, the columns placed by the screen width.
    KeepUnitColumnsUpToDate();
    EXPECT_EQ(battle_panel.Team1RosterPanel.Size(), 3);
    EXPECT_EQ(battle_panel.Team2RosterPanel.Size(), 5);
    const BattleUnit& commander = Unit(battle_field.commander_unit);
    EXPECT_EQ(commander.droid_type, kCommanderType);
    EXPECT_EQ(commander.team, 1);
    EXPECT_EQ(skill_buttons.SkillButtons.Size(), 2);
    EXPECT_EQ(battle_panel.unit_panel_right_x, 1150);
    EXPECT_EQ(battle_panel.unit_panel_right_hidden_x, 1280);
    EXPECT_EQ(battle_panel.unit_panel_left_x, 9);
    int mouse_x = 0, mouse_y = 0;
    input_read();
    mouse_position(mouse_x, mouse_y);
    EXPECT_EQ(mouse_x, 640);
    EXPECT_EQ(mouse_y, 360);
  }
}

TEST_F(BattleFieldTest, ASideWithoutADroidIsLoggedAsTheReasonTheBattleNeverStarts) {
  DroidType("light_raider_1", true);
  DroidType(kCommanderType, false).max_able_resp = 100;
  struct Case {
    const char* launch;
    std::vector<std::string> logged;
  } cases[] = {
      {"L;G;1,0,0,0,0,0;1,0,0,0,0,0;x;x;s;1", {}},
      {"L;G;0,0,0,0,0,1;1,0,0,0,0,0;x;x;s;1",  // a commander alone is no side
       {"! Battle can't start : team 1 has no droid (droid counts '0,0,0,0,0,1' of the launch "
        "string) ! (string num 1) "}},
      {"L;G;1,0,0,0,0,0;;x;x;s;1",
       {"! Battle can't start : team 2 has no droid (droid counts '' of the launch string) ! "
        "(string num 1) "}},
      // A droid type the type file does not hold (garbled, misspelt) is left out, not spawned
      // as a unit of nothing that would stall the battle.
      {"L;G;0,1,0,0,0,0;1,0,0,0,0,0;x;x;s;1",
       {"! Unknown combat droid type : heavy_droid_1 of team 1 : unit left out ! (string num 1) ",
        "! Battle can't start : team 1 has no droid (droid counts '0,1,0,0,0,0' of the launch "
        "string) ! (string num 1) "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch);
    SplitLaunchParameters(c.launch);
    world_values.scene_type = kSceneSmallBattle;
    const size_t before = ErrorLines().size();
    LoadScene("scene_type=droid_battle_small\n");
    const std::vector<std::string> lines = ErrorLines();
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
        c.logged);
    // The reader of the sides: the battle is over before any turn.
    UpdateBattleUnits();
    EXPECT_EQ(battle_values.battle_over, c.logged.empty() ? 0 : 1);
  }
}

}  // namespace
