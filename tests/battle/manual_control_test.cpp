// The player's choice: the path preview in green and red, the selection and attack frames, and
// the orders of a click (move, attack, turn in place with Alt, a commander's skill).
#include "battle/manual_control.h"

#include "battle/action_execution.h"
#include "battle/battle_field.h"
#include "battle/turn_loop.h"
#include "battle_fixture.h"
#include "core/colour.h"
#include "model/battle_choice.h"
#include "model/battle_panel.h"
#include "model/battle_pointer.h"
#include "model/battle_turn.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"

namespace {

class ManualControlTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetUpBattleField();  // the markers: arrows, frames
    interface_assets.sprite_mouse_1 = 11;
    interface_assets.sprite_btl_ms_curs_targ = 12;
    interface_assets.sprite_btl_ms_curs_turn = 13;
    own_ = Spawn(1, "plain", 1, 1);
    battle_turn.turn_unit = own_;
    battle_turn.turn_team = 1;
    battle_turn.opposing_team = 2;
    frame_loop.battle_camera_free = 1;
    Point(6, 1);
  }

  // The grids of this frame and the markers hidden, as the turn loop leaves them before the
  // choice.
  static void StartFrame() {
    battle_values.battle_over = 1;
    UpdateTurnLoop();
    battle_values.battle_over = 0;
  }

  static void Point(int64_t x, int64_t z, const std::string& unit = "") {
    BattlePointerState& p = battle_pointer;
    p.hovered_cell_x = static_cast<float>(x);
    p.hovered_cell_z = static_cast<float>(z);
    p.hovered_unit = unit;
    p.mouse_on_grid = 1;
  }

  // One frame of the choice, with or without a click.
  static void Choose(bool click = false) {
    StartFrame();
    frame_loop.mouse_left_button = click ? 1 : 0;
    battle_panel.click_delay = 0;
    battle_panel.field_clicks_seen = battle_choice.field_clicks;
    ChooseBattleUnitActionManually();
  }

  static std::vector<bool> ArrowsShown() {
    std::vector<bool> shown;
    for (const PathArrow& a : Items(battle_field.PathArrows))
      shown.push_back(!Entity(a.entity).hidden);
    return shown;
  }

  BattleUnit& Own() { return Unit(own_); }
  std::string own_;
};

TEST_F(ManualControlTest, ThePreviewIsGreenWithinThePointsLeftAndAClickWalksThatFar) {
  Own().action_points_left = 2;
  Choose();
  Choose();
  EXPECT_EQ(CellsText(path_requests.TempPath), "2,1 3,1 4,1 5,1 6,1");
  EXPECT_EQ(ArrowsShown(), (std::vector<bool>{true, true, true, true, true, false}));
  std::vector<int64_t> colours;
  for (const PathArrow& a : Items(battle_field.PathArrows))
    colours.push_back(Model().materials.at(a.material)->emissive & 0xFFFFFF);
  const int64_t green = PackColour(0, 255, 0), red = PackColour(255, 0, 0);
  EXPECT_EQ(std::vector<int64_t>(colours.begin(), colours.begin() + 5),
            (std::vector<int64_t>{green, green, red, red, red}));
  EXPECT_FALSE(Entity(battle_field.selframe_entity).hidden);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);

  Choose(true);
  EXPECT_EQ(CellsText(Own().path), "2,1 3,1");
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(Own().action_step, 1);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  EXPECT_EQ(battle_choice.field_clicks, 1) << "the panel holds the next clicks";
  for (int i = 0; i < 200 && Own().action_step != 0; ++i) {
    StartFrame();
    ExecuteBattleUnitAction();
  }
  EXPECT_EQ(Own().cell_x, 3);
  EXPECT_EQ(Own().cell_z, 1);
  // No point left: the turn ends rather than going back to the player.
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
}

TEST_F(ManualControlTest, AClickOnAnEnemyFiresInRangeOrWalksBesideItOrOnlyMarksIt) {
  const std::string enemy = Spawn(2, "plain", 6, 1);
  Point(6, 1, enemy);
  Choose();
  EXPECT_EQ(battle_turn.battle_cursor_sprite, interface_assets.sprite_btl_ms_curs_targ);
  EXPECT_FALSE(Entity(battle_field.attack_frame_entity).hidden);
  EXPECT_EQ(battle_choice.hovered_target, enemy);
  // No arrows in the frame after an enemy was under the mouse.
  Choose();
  EXPECT_EQ(ArrowsShown(), std::vector<bool>(6, false));

  Choose(true);
  EXPECT_EQ(Own().target, Unit(enemy).unit_number);
  EXPECT_EQ(Own().action_step, 3);
  EXPECT_TRUE(Own().path.Empty());
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);

  // Out of range: a walk toward a free cell beside the enemy.
  weapon_types.GunTypes.FindOrAdd("gun").max_dist = 2;
  battle_turn.turn_phase = kPhaseChoose;
  Own().action_step = 0;
  Own().action_points_left = 10;
  Choose(true);
  EXPECT_EQ(Own().action_step, 1);
  EXPECT_EQ(std::abs(Own().dest_x - 6) <= 1 && std::abs(Own().dest_z - 1) <= 1, true);
  ASSERT_FALSE(Own().path.Empty());
  EXPECT_EQ(Own().path.Last()->x, Own().dest_x);

  // Every cell around the enemy taken: the click sets the target and gives no order.
  battle_turn.turn_phase = kPhaseChoose;
  Own().action_step = 0;
  Own().path.Clear();
  Own().target = 0;
  for (int32_t x = 5; x <= 7; ++x)
    for (int32_t z = 0; z <= 2; ++z)
      if (x != 6 || z != 1) battle_field.BlockedBattleCells.Append() = {x, z, 1};
  Choose(true);
  EXPECT_EQ(Own().target, Unit(enemy).unit_number);
  EXPECT_EQ(Own().action_step, 0);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
}

TEST_F(ManualControlTest, AltTurnsTheUnitTowardTheCellUnlessItFacesItAlready) {
  frame_loop.battle_alt_held = 1;
  Own().body_yaw = 90.0f;  // facing +x: cell (6, 1) lies straight ahead
  battle_values.manual_idle_frames = 7;
  Choose(true);
  EXPECT_EQ(battle_turn.battle_cursor_sprite, interface_assets.sprite_btl_ms_curs_turn);
  EXPECT_EQ(Own().action_step, 0);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);

  // Toward +z (heading 360), the short way round from 90.
  Point(1, 6);
  Choose(true);
  EXPECT_EQ(Own().action_step, 6);
  EXPECT_EQ(Own().body_target_yaw, 360);
  EXPECT_EQ(Own().body_turn_dir, -1);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  EXPECT_EQ(battle_values.manual_idle_frames, 7);
}

TEST_F(ManualControlTest, ACommandersClickAppliesThePanelsSkillOnlyToAUnitOfItsSide) {
  const std::string commander = std::to_string(SpawnBattleCommander(1, kCommanderType));
  const std::string enemy = Spawn(2, "plain", 6, 6);
  battle_turn.turn_unit = commander;
  Unit(commander).readiness = 100;
  BattleChoiceState& c = battle_choice;
  struct Case {
    int64_t selected;
    std::string hovered;
    int64_t team;
    bool applied;
  } cases[] = {{0, own_, 1, false},  {1, "", 1, false},  {1, commander, 1, false},
               {1, enemy, 1, false}, {1, own_, 1, true}, {1, enemy, 2, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.hovered + " " + std::to_string(k.team));
    battle_turn.turn_phase = kPhaseChoose;
    Unit(commander).action_step = 0;
    c.skill_selected = k.selected;
    c.skill_target_team = k.team;
    c.skill_target = "";
    Point(3, 3, k.hovered);
    Choose(true);
    EXPECT_EQ(Unit(commander).action_step, k.applied ? 10 : 0);
    EXPECT_EQ(c.skill_target, k.applied ? k.hovered : "");
    EXPECT_EQ(battle_turn.turn_phase, k.applied ? kPhaseExecute : kPhaseChoose);
    EXPECT_EQ(Unit(commander).readiness, k.applied ? 0 : 100);
    Unit(commander).readiness = 100;
  }
}

TEST_F(ManualControlTest, ClicksCountOnlyOverTheFieldWithoutTheMenuAndAfterTheDelay) {
  Own().action_points_left = 2;
  Choose();
  Choose();
  StartFrame();
  frame_loop.mouse_left_button = 1;
  battle_panel.click_delay = 3;
  ChooseBattleUnitActionManually();
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  EXPECT_EQ(battle_panel.click_delay, 3);
  battle_panel.click_delay = 0;
  battle_panel.battle_panel_hover = 1;
  ChooseBattleUnitActionManually();
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  battle_panel.battle_panel_hover = 0;
  // A field click the panel has not held for yet holds the next one all the same.
  ++battle_choice.field_clicks;
  ChooseBattleUnitActionManually();
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  battle_panel.field_clicks_seen = battle_choice.field_clicks;
  // Pointing off the grid leaves the last preview: the click walks along it.
  battle_pointer.mouse_on_grid = 0;
  ChooseBattleUnitActionManually();
  EXPECT_EQ(CellsText(Own().path), "2,1 3,1");
}

}  // namespace
