// The droid-battle command panel: where its sprites are drawn on screens of two sizes, which
// button the pointer is over, what a click on each button does, the options pop-up and its four
// switches, the commander's readiness gauge and the skill list.
#include "ui/battle_panel.h"

#include <cmath>
#include <map>

#include "battle/battle_commands.h"
#include "battle/turn_order.h"
#include "battle_panel_fixture.h"
#include "core/colour.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/battle_units.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "model/exit_request.h"
#include "model/hud.h"
#include "model/path_requests.h"
#include "model/screen_effects.h"
#include "model/shots.h"
#include "model/skill_buttons.h"
#include "model/turn_order.h"
#include "platform/engine/model.h"
#include "platform/image.h"
#include "ui/battle_panel_buttons.h"
#include "ui/battle_panel_skills.h"

namespace {

using A = InterfaceAssetsState;

struct BarButtonCase {
  int64_t number;
  float hit_x, hit_y, width, height;
  float draw_x, draw_y;
  int64_t A::*normal;
  int64_t A::*hovered;
};

const BarButtonCase kBar[] = {
    {kButtonAutoBattle, 734, 731, 79, 25, 733, 730, &A::sprite_btl_ui_butt_auto_btl_def,
     &A::sprite_btl_ui_butt_auto_btl_sel},
    {kButtonSkipTurn, 823, 731, 79, 25, 822, 729, &A::sprite_btl_ui_butt_skip_def,
     &A::sprite_btl_ui_butt_skip_sel},
    {kButtonAutoTurn, 912, 731, 79, 25, 911, 730, &A::sprite_btl_ui_butt_auto_mv_def,
     &A::sprite_btl_ui_butt_auto_mv_sel},
    {kButtonCentrePanel, 689, 730, 28, 28, 689, 729, &A::sprite_btl_ui_hide_cntr_pan_def,
     &A::sprite_btl_ui_hide_cntr_pan_sel},
    {kButtonUnitColumns, 308, 730, 28, 28, 308, 729, &A::sprite_btl_ui_hide_side_pan_def,
     &A::sprite_btl_ui_hide_side_pan_sel},
    {kButtonOptions, 121, 730, 79, 25, 121, 730, &A::sprite_btl_ui_butt_option_def,
     &A::sprite_btl_ui_butt_option_sel},
    {kButtonRetreat, 209, 730, 79, 25, 209, 730, &A::sprite_btl_ui_butt_esc_def,
     &A::sprite_btl_ui_butt_esc_sel},
};

int Scaled(float value, float scale) { return static_cast<int>(std::lround(value * scale)); }

// The middle of a bar button's hit box on the screen of the scale.
std::pair<int, int> Middle(const BarButtonCase& b, float sx, float sy) {
  return {Scaled(b.hit_x, sx) + static_cast<int>(b.width / 2),
          Scaled(b.hit_y, sy) + static_cast<int>(b.height / 2)};
}

const BarButtonCase& Bar(int64_t number) {
  for (const BarButtonCase& b : kBar)
    if (b.number == number) return b;
  return kBar[0];
}

class PanelTest : public BattlePanelTest {
 protected:
  void SetUp() override {
    BattlePanelTest::SetUp();
    LoadBattle("battle_small.scn", kSmallLaunch);
  }

  static void ClickButton(int64_t number) {
    const auto [x, y] = Middle(Bar(number), 1.0f, 1.0f);
    Rest(8);  // the click delay of an earlier click is over
    Click(x, y);
  }

  // The player's droid is next and chooses its action by hand.
  static void GiveTurnToPlayersDroid() {
    int64_t at = 0;
    for (const TurnOrderEntry& e : Items(turn_order.TurnOrder)) {
      const BattleUnit& u = battle_units.BattleUnits.Read(std::to_string(e.unit_number));
      if (u.team == 1 && u.droid_type != kCommanderType) turn_order.turn_index = at;
      ++at;
    }
    BattleValues& v = battle_values;
    v.battle_control_mode = kControlManual;
    v.turn_control_mode = kControlManual;
    v.manual_idle_frames = 0;
    battle_turn.turn_phase = kPhaseChoose;
    Rest();
  }
};

TEST_F(BattlePanelTest, PanelSpritesSitAtTheirPlacesScaledByTheScreenSize) {
  struct Size {
    const char* scene;
    int64_t width, height;
  } sizes[] = {{"battle_small.scn", 1024, 768}, {"battle_big.scn", 1920, 1080}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::string(size.scene) + " " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
    LoadBattle(size.scene, kSmallLaunch, size.width, size.height);
    const float sx = static_cast<float>(size.width) / 1024.0f;
    const float sy = static_cast<float>(size.height) / 768.0f;
    Rest();
    const InterfaceAssetsState& a = interface_assets;
    EXPECT_EQ(PlaceOf(a.sprite_btl_intro_panel), std::make_pair(0, 0));
    EXPECT_EQ(DrawsOf(a.sprite_btl_intro_panel).front().width, size.width);
    for (const BarButtonCase& b : kBar) {
      SCOPED_TRACE(b.number);
      EXPECT_EQ(PlaceOf(a.*b.normal), std::make_pair(Scaled(b.draw_x, sx), Scaled(b.draw_y, sy)));
      EXPECT_FALSE(Drawn(a.*b.hovered));
    }
    EXPECT_EQ(PlaceOf(a.sprite_btl_ico_komander_pan_1),
              std::make_pair(Scaled(64, sx), Scaled(727, sy)));
    EXPECT_EQ(battle_panel.btl_panel_origin_x, Scaled(100, sx));
    EXPECT_EQ(battle_panel.btl_panel_origin_y, Scaled(633, sy));
    // The time left of the player's turn, and the mouse cursor on top of everything.
    EXPECT_EQ(TextAt(Scaled(752, sy), Scaled(480, sx) - 1, Scaled(480, sx) + 200).substr(0, 9),
              "time left");
    EXPECT_EQ(screen_state().last_frame.back().sprite, battle_turn.battle_cursor_sprite);
    EXPECT_EQ(PlaceOf(a.sprite_btl_center_info_pan),
              std::make_pair(static_cast<int>(a.btl_center_panel_x),
                             static_cast<int>(a.btl_center_panel_shown_y)));
    EXPECT_EQ(PlaceOf(a.sprite_btl_ui_drd_info_pan_l), std::make_pair(7, 30));
    EXPECT_EQ(PlaceOf(a.sprite_btl_ui_drd_info_pan_r),
              std::make_pair(static_cast<int>(size.width - 137), 30));

    // Each button under the pointer is the hovered one and shows its other sprite.
    for (const BarButtonCase& b : kBar) {
      SCOPED_TRACE(b.number);
      const auto [x, y] = Middle(b, sx, sy);
      Pass(x, y);
      EXPECT_EQ(battle_panel.battle_panel_hover, kPanelOverBar);
      EXPECT_EQ(battle_panel.battle_panel_hovered, b.number);
      EXPECT_EQ(PlaceOf(a.*b.hovered), std::make_pair(Scaled(b.draw_x, sx), Scaled(b.draw_y, sy)));
      EXPECT_FALSE(Drawn(a.*b.normal));
    }
    // The hit boxes keep their size: one pixel past the right edge is no button.
    const auto [x, y] = Middle(kBar[0], sx, sy);
    Pass(Scaled(kBar[0].hit_x, sx) + 80, y);
    EXPECT_EQ(battle_panel.battle_panel_hovered, 0);
    Pass(x, Scaled(720, sy) - 1);
    EXPECT_EQ(battle_panel.battle_panel_hover, kPanelOverField);
  }
}

// The demo's pictures fill the bar buttons' hit boxes; a skill button fits its row of the list
// (20 pixels, pointed at over 122 x 17, the list 135 wide), and a skill's buff icon the 33 pixels
// between two icons on a unit's title, below its bottom edge.
TEST_F(BattlePanelTest, TheDemosPanelPicturesFitTheirButtons) {
  LoadBattle("battle_small.scn", kSmallLaunch);
  const InterfaceAssetsState& a = interface_assets;
  for (const BarButtonCase& b : kBar)
    for (int64_t A::*sprite : {b.normal, b.hovered}) {
      SCOPED_TRACE(b.number);
      EXPECT_EQ(sprite_width(a.*sprite), b.width);
      EXPECT_EQ(sprite_height(a.*sprite), b.height);
    }
  ASSERT_EQ(skill_buttons.SkillButtons.Size(), 3u);
  for (const SkillButton& button : Items(skill_buttons.SkillButtons)) {
    SCOPED_TRACE(button.skill_code);
    EXPECT_GE(sprite_width(button.sprite), 122);
    EXPECT_LE(sprite_width(button.sprite), 135);
    EXPECT_GE(sprite_height(button.sprite), 17);
    EXPECT_LE(sprite_height(button.sprite), 20);
    const int64_t icon = a.CommanderSkillImages.Read(button.skill_code);
    EXPECT_GT(image_width(icon), 0);
    EXPECT_LE(image_width(icon), 33);
    EXPECT_LE(image_height(icon), 48 - 11);
  }
}

}  // namespace

namespace {

TEST_F(PanelTest, TheControlButtonsSwitchHowTheSideAndTheTurnArePlayed) {
  BattleValues& v = battle_values;
  GiveTurnToPlayersDroid();
  ASSERT_EQ(battle_turn.turn_phase, kPhaseChoose);
  ASSERT_EQ(battle_turn.turn_team, 1);
  path_requests.TempPath.Append() = {1, 1};

  // 1: the side is played by the computer, and back by the player; switching back while the turn
  // is being chosen lets the computer finish it.
  ClickButton(kButtonAutoBattle);
  EXPECT_EQ(v.battle_control_mode, kControlAuto);
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(battle_panel.click_delay, 7);  // 8, counted down once by the release frame
  // Back to the player: while a turn is being chosen the waiting limit is reached at once, so
  // the computer finishes that turn; in the execution phase the count stays.
  battle_turn.turn_phase = kPhaseChoose;
  RunPanelCommand(kButtonAutoBattle);
  EXPECT_EQ(v.battle_control_mode, kControlManual);
  EXPECT_EQ(v.manual_idle_frames, v.manual_turn_time);
  v.battle_control_mode = kControlAuto;
  v.manual_idle_frames = 40;
  battle_turn.turn_phase = kPhaseExecute;
  RunPanelCommand(kButtonAutoBattle);
  EXPECT_EQ(v.battle_control_mode, kControlManual);
  EXPECT_EQ(v.manual_idle_frames, 40);

  // 3: the turn being chosen goes to the computer.
  GiveTurnToPlayersDroid();
  ASSERT_EQ(v.turn_control_mode, kControlManual);
  const auto [x, y] = Middle(Bar(kButtonAutoTurn), 1, 1);
  Rest(8);
  Pass(x, y);
  Pass(x, y, true);
  EXPECT_EQ(v.turn_control_mode, kControlAuto);
}

// A click the battle field took holds the panel's clicks from the panel's next frame, once; a
// hidden panel keeps it waiting, and the pause menu's longer hold set meanwhile stays.
TEST_F(PanelTest, AFieldClickHoldsClicksFromThePanelsNextFrame) {
  struct Case {
    const char* name;
    int64_t delay_before, delay_after;
  } cases[] = {{"plain", 0, 7}, {"after the pause menu's hold", 16, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    battle_panel.click_delay = c.delay_before;
    ++battle_choice.field_clicks;
    hud.hud_visible = 0;
    UpdateBattleCommandPanel();
    EXPECT_EQ(battle_panel.click_delay, c.delay_before);
    hud.hud_visible = 1;
    UpdateBattleCommandPanel();
    EXPECT_EQ(battle_panel.click_delay, c.delay_after);
    UpdateBattleCommandPanel();
    EXPECT_EQ(battle_panel.click_delay, c.delay_after - 1);
  }
}

TEST_F(PanelTest, SkipEndsThePlayersTurnUnlessAShotIsOnItsWay) {
  GiveTurnToPlayersDroid();
  ASSERT_EQ(turn_order.TurnOrder.Size(), 3);
  const std::string own = battle_turn.turn_unit;
  BattleUnit& u = battle_units.BattleUnits.FindOrAdd(own);
  u.action_points_left = 1;
  const auto [x, y] = Middle(Bar(kButtonSkipTurn), 1, 1);

  // A shot waiting to leave: no skip, but the click still counts.
  battle_shots.PendingShots.Append() = {u.unit_number, 0, 1000, 0, 0};
  const int64_t index = turn_order.turn_index;
  Rest(8);
  Pass(x, y);
  Pass(x, y, true);
  EXPECT_EQ(turn_order.turn_index, index);
  EXPECT_EQ(battle_panel.click_delay, 8);
  battle_shots.PendingShots.Clear();
  shots.Shots.Clear();

  // In the middle of the order the index moves on; at its end it wraps and the order is sorted.
  turn_order.turn_index = 0;
  battle_turn.turn_team = 1;
  battle_turn.turn_phase = kPhaseChoose;
  battle_turn.turn_unit = own;
  battle_values.turn_control_mode = kControlManual;
  battle_panel.click_delay = 0;
  RunPanelCommand(kButtonSkipTurn);
  EXPECT_EQ(turn_order.turn_index, 1);
  EXPECT_EQ(u.action_points_left, u.action_points);
  const float phase = turn_order.TurnOrder.First()->phase;
  turn_order.turn_index = 2;
  RunPanelCommand(kButtonSkipTurn);
  EXPECT_EQ(turn_order.turn_index, 0);
  float phases = 0;
  for (const TurnOrderEntry& e : Items(turn_order.TurnOrder)) phases += e.phase;
  EXPECT_NE(phases, phase * 3);  // the phases advanced
  // Not on the computer's turn.
  battle_turn.turn_team = 2;
  RunPanelCommand(kButtonSkipTurn);
  EXPECT_EQ(turn_order.turn_index, 0);
}

TEST_F(PanelTest, TheSlideButtonsMoveTheCentrePanelAndTheColumnsOutAndBack) {
  const InterfaceAssetsState& a = interface_assets;
  const BattlePanelState& v = battle_panel;
  const int64_t hidden_drop = a.btl_center_panel_hidden_y - a.btl_center_panel_shown_y;
  ClickButton(kButtonCentrePanel);
  ClickButton(kButtonUnitColumns);
  EXPECT_GT(v.btl_center_panel_drop, 0);
  EXPECT_LT(v.unit_panel_left_x, v.unit_panel_left_shown_x);
  // A click while they slide does nothing.
  const int64_t slide = v.btl_center_panel_slide, step = v.unit_panel_step;
  RunPanelCommand(kButtonCentrePanel);
  RunPanelCommand(kButtonUnitColumns);
  EXPECT_EQ(v.btl_center_panel_slide, slide);
  EXPECT_EQ(v.unit_panel_step, step);
  Rest(200);
  EXPECT_EQ(v.btl_center_panel_drop, hidden_drop);
  EXPECT_EQ(v.unit_panel_left_x, v.unit_panel_left_hidden_x);
  EXPECT_EQ(v.unit_panel_right_x, v.unit_panel_right_hidden_x);
  EXPECT_FALSE(Drawn(a.sprite_btl_center_info_pan));
  EXPECT_FALSE(Drawn(a.sprite_btl_ui_drd_info_pan_l));
  ClickButton(kButtonCentrePanel);
  ClickButton(kButtonUnitColumns);
  Rest(200);
  EXPECT_EQ(v.btl_center_panel_drop, 0);
  EXPECT_EQ(v.unit_panel_left_x, v.unit_panel_left_shown_x);
  EXPECT_EQ(v.unit_panel_right_x, v.unit_panel_right_shown_x);
  EXPECT_TRUE(Drawn(a.sprite_btl_center_info_pan));
  EXPECT_TRUE(Drawn(a.sprite_btl_ui_drd_info_pan_r));
}

TEST_F(PanelTest, TheOptionsPopupTogglesItsFourOptionsAndClosesOnceLeft) {
  const InterfaceAssetsState& a = interface_assets;
  BattleValues& v = battle_values;
  ClickButton(kButtonOptions);
  ASSERT_EQ(battle_panel.battle_options_open, 1);
  const int ox = 100, oy = 633;
  EXPECT_EQ(PlaceOf(a.sprite_btl_ui_opt_menu), std::make_pair(ox, oy));
  auto checks = [&] {
    std::vector<int> rows;
    for (const SpriteDraw& d : DrawsOf(a.sprite_btl_ui_opt_menu_check)) {
      EXPECT_EQ(d.x, ox + 105);
      rows.push_back(d.y - oy);
    }
    return rows;
  };
  // Markers off, titles, damage and tips on.
  EXPECT_EQ(checks(), (std::vector<int>{25, 44, 63}));

  const int64_t grid = *battle_field.BattleGroundEntities.First();
  battle_units.BattleUnits.Reset();
  const BattleUnit& unit = *battle_units.BattleUnits.Next();
  struct Option {
    int64_t button;
    int row;
    int8_t* value;
  } options[] = {{kButtonMarkers, 6, &v.show_battle_markers},
                 {kButtonTitles, 25, &v.show_unit_titles},
                 {kButtonDamage, 44, &v.show_battle_damage},
                 {kButtonTips, 63, &v.show_unit_tips}};
  for (const Option& o : options) {
    SCOPED_TRACE(o.button);
    const int8_t before = *o.value;
    Rest(8);
    Pass(ox + 110, oy + o.row + 5);  // over the pop-up: it stays open
    Click(ox + 110, oy + o.row + 5);
    EXPECT_EQ(battle_panel.battle_panel_hover, kPanelOverOptions);
    EXPECT_EQ(*o.value, 1 - before);
    const std::vector<int> rows = checks();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), o.row), *o.value);
  }
  // The markers were shown, the titles hidden.
  EXPECT_FALSE(kengine::engine_model().entities.at(grid).hidden);
  EXPECT_EQ(unit.title_hidden, 1);
  Rest(8);
  Click(ox + 110, oy + 6 + 5);
  Click(ox + 110, oy + 25 + 5);  // within the click delay: no effect
  Rest(8);
  Click(ox + 110, oy + 25 + 5);
  EXPECT_TRUE(kengine::engine_model().entities.at(grid).hidden);
  EXPECT_EQ(unit.title_hidden, 0);
  EXPECT_EQ(v.show_unit_titles, 1);

  // Left alone, the pop-up closes 250 frames later, even with the pointer on the bar.
  Pass(500, 740);
  Rest(248);
  EXPECT_EQ(battle_panel.battle_options_open, 1);
  Rest();
  EXPECT_EQ(battle_panel.battle_options_open, 0);
  EXPECT_FALSE(Drawn(a.sprite_btl_ui_opt_menu));
  // Its button opens and closes it.
  ClickButton(kButtonOptions);
  EXPECT_EQ(battle_panel.battle_options_open, 1);
  ClickButton(kButtonOptions);
  EXPECT_EQ(battle_panel.battle_options_open, 0);
}

}  // namespace

namespace {

// Two enemy droids: a retreat costs the player's units a share of their lives.
constexpr char kTwoEnemies[] = "Loc;Ground;10,0,0,0,0,1;0,0,0,10,10,0;1ss;;x;1";
// One enemy droid of life 1.
constexpr char kWeakEnemy[] = "Loc;Ground;10,0,0,0,0,1;0,0,0,0,1,0;1ss;;x;1";

TEST_F(BattlePanelTest, RetreatEndsTheBattleAndCostsLivesOnlyAgainstMoreThanOneEnemy) {
  struct Case {
    const char* launch;
    int64_t mode;
  } cases[] = {{kTwoEnemies, kResultRetreat}, {kWeakEnemy, kResultNormal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.launch);
    LoadBattle("battle_small.scn", c.launch);
    Rest();
    std::map<std::string, float> before;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();) before[units.CurrentKey()] = u->life;
    Rest(8);
    const auto [x, y] = Middle(Bar(kButtonRetreat), 1, 1);
    // Held 20 frames, past the click delay: the retreat acts once all the same.
    Pass(x, y);
    for (int frame = 0; frame < 20; ++frame) Pass(x, y, true);
    Pass(x, y, false);
    EXPECT_EQ(battle_values.battle_over, 1);
    EXPECT_EQ(battle_turn.battle_retreat, 1);
    EXPECT_EQ(battle_panel.battle_result_mode, c.mode);
    const int64_t percent = battle_panel.retreat_loss_percent;
    for (units.Reset(); const BattleUnit* u = units.Next();) {
      const float was = before[units.CurrentKey()];
      float expected = was;
      if (c.mode == kResultRetreat && u->team == 1 && was > 1.0f)
        expected = was - was / 100.0f * static_cast<float>(percent);
      EXPECT_FLOAT_EQ(u->life, expected) << units.CurrentKey();
    }
    // The result window: the escape and its losses, or the outcome by the sides' lives.
    const InterfaceAssetsState& a = interface_assets;
    EXPECT_EQ(PlaceOf(a.sprite_btl_statistic_win), std::make_pair(350, 270));
    if (c.mode == kResultRetreat) {
      EXPECT_GE(percent, 5);
      EXPECT_LE(percent, 10);
      EXPECT_EQ(PlaceOf(a.sprite_btl_statistic_escape), std::make_pair(460, 289));
      EXPECT_EQ(TextAt(292, 550, 700), "losses - " + std::to_string(percent) + "%");
      // It reads on the window's dark ground: the colour that modulates the glyphs' own blue and
      // green keeps them.
      for (const SpriteDraw& d : screen_state().last_frame) {
        if (d.y != 292 || d.x < 550 || d.x > 700) continue;
        EXPECT_GE((d.colour >> 8) & 255, 200u);
        EXPECT_GE((d.colour >> 16) & 255, 200u);
      }
    } else {
      EXPECT_FALSE(Drawn(a.sprite_btl_statistic_escape));
      const BattleUnitsState& s = battle_units;
      const int64_t headline = s.battle_units_side2 < s.battle_units_side1
                                   ? a.sprite_btl_statistic_victory
                                   : a.sprite_btl_statistic_defeat;
      EXPECT_EQ(PlaceOf(headline), std::make_pair(460, 289));
    }
  }
}

TEST_F(BattlePanelTest, TheResultWindowFadesInAndItsLeaveButtonStartsTheExitFade) {
  LoadBattle("battle_small.scn", kTwoEnemies);
  battle_values.battle_over = 1;
  // Lives are rounded as the result line rounds them: 9.6 of 10 shows 10 left and none lost.
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); BattleUnit* u = units.Next();)
    if (u->team == 1 && u->droid_type == "light_raider_1") u->life = 9.6f;
  Pass(657, 285);
  // The window's top is set by its first draw: the button answers from the next frame.
  EXPECT_EQ(battle_panel.battle_panel_hovered, 0);
  EXPECT_EQ(DrawsOf(interface_assets.sprite_btl_statistic_win).front().alpha, 4);
  Pass(657, 285);
  EXPECT_EQ(battle_panel.battle_panel_hovered, kButtonLeave);
  // The table: the player's raider in row 1, the enemy's sniper and EMI droid in rows 4 and 5.
  for (int top : {270 + 15 + 37, 270 + 60 + 127, 270 + 75 + 127})
    EXPECT_EQ(TextAt(top, 350 + 135, 350 + 300), "10010") << top;
  Rest(100);
  EXPECT_EQ(battle_panel.battle_result_alpha, 250);
  Pass(657, 285);
  Pass(657, 285, true);
  EXPECT_EQ(battle_panel.battle_leave_requested, 1);
  EXPECT_EQ(screen_effects.exit_fade_state, kExitFadeRunning);
  EXPECT_FALSE(Drawn(interface_assets.sprite_btl_statistic_win));
  for (int i = 0; i < 300 && exit_request.exit_flag != kExitLeave; ++i) Pass(657, 285);
  EXPECT_EQ(exit_request.exit_flag, kExitLeave);
}

TEST_F(BattlePanelTest, TheReadinessGaugeFillsFromTheTopWithoutDividingByZero) {
  LoadBattle("battle_small.scn", kSmallLaunch);
  const InterfaceAssetsState& a = interface_assets;
  const int64_t height = a.komander_pan_height;
  ASSERT_GT(height, 10);
  BattleUnit& commander = battle_units.BattleUnits.FindOrAdd(battle_field.commander_unit);
  CombatDroidType& type = combat_droid_types.CombatDroidTypes.FindOrAdd(commander.droid_type);
  struct Case {
    int64_t most, readiness;
    int64_t cut;  // -1: no tinted draw
    int64_t tint;
  } cases[] = {
      // Below its maximum the readiness grows by one in the frame.
      {1000, 499, height / 2, PackColour(0, 170, 100)},
      {1000, 1000, height, PackColour(0, 180, 210)},
      {1000, 1500, height, PackColour(0, 170, 100)},  // past the maximum: charging again
      {1000, 0, -1, 0},
      {50, 24, height / 2, PackColour(0, 170, 100)},  // a maximum below 100
      {0, 25, height, PackColour(0, 180, 210)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.most) + " " + std::to_string(c.readiness));
    type.max_able_resp = c.most;
    commander.readiness = c.readiness;
    battle_values.battle_control_mode = kControlAuto;  // no skill list in the way
    Rest();
    const std::vector<SpriteDraw> draws = DrawsOf(a.sprite_btl_ico_komander_pan_1);
    ASSERT_EQ(draws.size(), c.cut < 0 ? 1u : 2u);
    EXPECT_EQ(draws[0].clip.height, height);
    EXPECT_EQ(draws[0].alpha, 200);
    if (c.cut < 0) continue;
    EXPECT_EQ(draws[1].clip.height, c.cut);
    EXPECT_EQ(draws[1].mode, SpriteDrawMode::kTinted);
    EXPECT_EQ(draws[1].colour, static_cast<uint32_t>(c.tint));
    EXPECT_EQ(draws[1].alpha, 150);
  }
  // Without a commander: the empty gauge only.
  battle_field.commander_unit = "";
  Rest();
  EXPECT_EQ(DrawsOf(a.sprite_btl_ico_komander_pan_1).size(), 1u);
}

TEST_F(BattlePanelTest, TheCommandersSkillListChoosesTheSkillAndItsTargetCursor) {
  LoadBattle("battle_small.scn", kSmallLaunch);
  const std::string commander = battle_field.commander_unit;
  ASSERT_FALSE(commander.empty());
  List<SkillButton>& buttons = skill_buttons.SkillButtons;
  ASSERT_EQ(buttons.Size(), 3);
  // The commander's turn, chosen by the player.
  for (int i = 0; i < 5000 && battle_turn.turn_unit != commander; ++i) {
    battle_values.battle_control_mode = kControlAuto;
    BattleUnit& c = battle_units.BattleUnits.FindOrAdd(commander);
    c.readiness = combat_droid_types.CombatDroidTypes.Read(c.droid_type).max_able_resp;
    Rest();
  }
  ASSERT_EQ(battle_turn.turn_unit, commander);
  battle_values.battle_control_mode = kControlManual;
  battle_values.turn_control_mode = kControlManual;
  battle_turn.turn_phase = kPhaseChoose;
  battle_panel.skill_menu_delay = 0;
  battle_panel.skill_menu_alpha = 0;
  // Five frames of waiting, then the list fades in.
  for (int i = 0; i < 5; ++i) {
    Rest();
    EXPECT_FALSE(Drawn(buttons.First()->sprite));
  }
  Rest();
  const std::vector<SpriteDraw> first = DrawsOf(buttons.First()->sprite);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(std::make_pair(first[0].x, first[0].y), std::make_pair(512, 320));
  EXPECT_EQ(first[0].alpha, 7);
  // The second button under the pointer moves right and shows brighter; a click chooses it.
  Rest(10);
  const SkillButton second = *std::next(Items(buttons).begin());
  Pass(520, 345);
  EXPECT_EQ(battle_panel.skill_menu_hovered, 2);
  const std::vector<SpriteDraw> hovered = DrawsOf(second.sprite);
  ASSERT_EQ(hovered.size(), 1u);
  EXPECT_EQ(std::make_pair(hovered[0].x, hovered[0].y), std::make_pair(527, 340));
  EXPECT_EQ(hovered[0].alpha, 7 * 12 + 35);
  Pass(520, 345, true);
  EXPECT_EQ(battle_choice.skill_selected, 1);
  EXPECT_EQ(battle_choice.skill_code, second.skill_code);
  EXPECT_EQ(battle_choice.skill_kind, second.kind);
  EXPECT_EQ(battle_panel.skill_menu_alpha, 0);
  Rest();
  EXPECT_FALSE(Drawn(second.sprite));

  // Over a unit of the side the skill is for, the cursor shows it can be used.
  struct Target {
    const char* kind;
    float value;
    int64_t team;
  } targets[] = {{"recovery", 10, 1}, {"attack", 10, 1}, {"attack", -10, 2}, {"destroy", 0, 2}};
  for (const Target& t : targets) {
    SCOPED_TRACE(t.kind);
    battle_choice.skill_kind = t.kind;
    commander_skills.CommanderSkills.FindOrAdd(battle_choice.skill_code).value = t.value;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();) {
      if (u->droid_type == kCommanderType) continue;
      battle_pointer.hovered_unit = units.CurrentKey();
      battle_turn.battle_cursor_sprite = 0;
      AimCommanderSkill();
      EXPECT_EQ(battle_choice.skill_target_team, t.team);
      EXPECT_EQ(battle_turn.battle_cursor_sprite,
                u->team == t.team ? interface_assets.sprite_btl_ms_curs_buf : 0);
    }
  }
}

}  // namespace

namespace {

// The player plays the small demo battle with the mouse alone: each of the side's turns is handed
// to the computer with the panel's button, and the result window's leave button ends the game
// with the result line of its outcome.
TEST_F(BattlePanelTest, TheSmallBattlePlayedThroughThePanelEndsWithTheResultLine) {
  LoadBattle("battle_small.scn", BuiltInLaunchParameters());
  const auto [x, y] = Middle(Bar(kButtonAutoTurn), 1, 1);
  int64_t handed = 0;
  for (int frame = 0; frame < 60000 && battle_values.battle_over == 0; ++frame) {
    // The button held down acts every ninth frame.
    Pass(x, y, true);
    if (battle_values.turn_control_mode == kControlAuto && battle_turn.turn_team == 1) ++handed;
  }
  ASSERT_EQ(battle_values.battle_over, 1);
  EXPECT_GT(handed, 0);
  EXPECT_EQ(battle_values.battle_control_mode, kControlManual);
  for (int frame = 0; frame < 400 && exit_request.exit_flag != kExitLeave; ++frame)
    Pass(657, 285, true);
  EXPECT_EQ(battle_panel.battle_leave_requested, 1);
  ASSERT_EQ(exit_request.exit_flag, kExitLeave);
  ComputeResult();
  const std::string line = ResultLine();
  const std::string outcome =
      battle_units.battle_units_side2 < battle_units.battle_units_side1 ? ";1;" : ";-1;";
  EXPECT_EQ(line.rfind("Maskva;btl_rnd_bg_ground_1" + outcome, 0), 0u) << line;
  EXPECT_EQ(ErrorLines(), Texts{});
}

}  // namespace
