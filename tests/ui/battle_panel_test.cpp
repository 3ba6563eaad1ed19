// The droid-battle command panel: where its sprites are drawn on screens of two sizes, which
// button the pointer is over, what a click on each button does, the options pop-up and its four
// switches, the commander's readiness gauge and the skill list.
#include <cmath>

#include "battle/turn_order.h"
#include "battle_panel_fixture.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/battle_units.h"
#include "model/defs/combat_droid_types.h"
#include "model/path_requests.h"
#include "model/screen_effects.h"
#include "model/shots.h"
#include "model/skill_buttons.h"
#include "model/turn_order.h"
#include "platform/engine/model.h"
#include "ui/battle_panel_buttons.h"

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

  // The place in the turn order of the player's droid, and that entry made current.
  static void GiveTurnToPlayersDroid() {
    for (int i = 0; i < 3000; ++i) {
      const BattleUnit& u = battle_units.BattleUnits.Read(battle_turn.turn_unit);
      if (u.team == 1 && u.droid_type != kCommanderType && battle_turn.turn_phase == kPhaseChoose)
        return;
      battle_values.battle_control_mode = kControlAuto;
      Rest();
    }
  }
};

TEST_F(BattlePanelTest, PanelSpritesSitAtTheirPlacesScaledByTheScreenSize) {
  struct Size {
    int64_t width, height;
  } sizes[] = {{1024, 768}, {1920, 1080}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LoadBattle("battle_small.scn", kSmallLaunch, size.width, size.height);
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
    EXPECT_EQ(a.btl_panel_origin_x, Scaled(100, sx));
    EXPECT_EQ(a.btl_panel_origin_y, Scaled(633, sy));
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

}  // namespace

namespace {

TEST_F(PanelTest, TheControlButtonsSwitchHowTheSideAndTheTurnArePlayed) {
  BattleValues& v = battle_values;
  GiveTurnToPlayersDroid();
  v.battle_control_mode = kControlManual;
  Rest();
  ASSERT_EQ(battle_turn.turn_phase, kPhaseChoose);
  path_requests.TempPath.Append() = {1, 1};

  // 1: the side is played by the computer, and back by the player; switching back while the turn
  // is being chosen lets the computer finish it.
  ClickButton(kButtonAutoBattle);
  EXPECT_EQ(v.battle_control_mode, kControlAuto);
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(battle_panel.click_delay, 7);  // 8, counted down once by the release frame
  GiveTurnToPlayersDroid();
  ClickButton(kButtonAutoBattle);
  EXPECT_EQ(v.battle_control_mode, kControlManual);
  EXPECT_EQ(v.manual_idle_frames, v.manual_turn_time);

  // 3: the turn being chosen goes to the computer.
  GiveTurnToPlayersDroid();
  v.battle_control_mode = kControlManual;
  v.manual_idle_frames = 0;
  Rest();
  ASSERT_EQ(v.turn_control_mode, kControlManual);
  const auto [x, y] = Middle(Bar(kButtonAutoTurn), 1, 1);
  Rest(8);
  Pass(x, y, true);
  EXPECT_EQ(v.turn_control_mode, kControlAuto);
}

TEST_F(PanelTest, SkipEndsThePlayersTurnUnlessAShotIsOnItsWay) {
  GiveTurnToPlayersDroid();
  battle_values.battle_control_mode = kControlManual;
  Rest();
  ASSERT_EQ(turn_order.TurnOrder.Size(), 3);
  const std::string own = battle_turn.turn_unit;
  BattleUnit& u = battle_units.BattleUnits.FindOrAdd(own);
  u.action_points_left = 1;
  const auto [x, y] = Middle(Bar(kButtonSkipTurn), 1, 1);

  // A shot waiting to leave: no skip, but the click still counts.
  battle_shots.PendingShots.Append() = {u.unit_number, 0, 1000, 0, 0};
  const int64_t index = turn_order.turn_index;
  Rest(8);
  Pass(x, y, true);
  EXPECT_EQ(turn_order.turn_index, index);
  EXPECT_EQ(battle_panel.click_delay, 8);
  battle_shots.PendingShots.Clear();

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
  InterfaceAssetsState& a = interface_assets;
  BattleValues& v = battle_values;
  ClickButton(kButtonCentrePanel);
  ClickButton(kButtonUnitColumns);
  EXPECT_GT(a.btl_center_panel_y, a.btl_center_panel_shown_y);
  EXPECT_LT(v.unit_panel_left_x, v.unit_panel_left_shown_x);
  // A click while they slide does nothing.
  const int64_t slide = a.btl_center_panel_slide, step = v.unit_panel_step;
  RunPanelCommand(kButtonCentrePanel);
  RunPanelCommand(kButtonUnitColumns);
  EXPECT_EQ(a.btl_center_panel_slide, slide);
  EXPECT_EQ(v.unit_panel_step, step);
  Rest(200);
  EXPECT_EQ(a.btl_center_panel_y, a.btl_center_panel_hidden_y);
  EXPECT_EQ(v.unit_panel_left_x, v.unit_panel_left_hidden_x);
  EXPECT_EQ(v.unit_panel_right_x, v.unit_panel_right_hidden_x);
  EXPECT_FALSE(Drawn(a.sprite_btl_center_info_pan));
  EXPECT_FALSE(Drawn(a.sprite_btl_ui_drd_info_pan_l));
  ClickButton(kButtonCentrePanel);
  ClickButton(kButtonUnitColumns);
  Rest(200);
  EXPECT_EQ(a.btl_center_panel_y, a.btl_center_panel_shown_y);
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
