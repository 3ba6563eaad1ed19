#include "ui/battle_panel_buttons.h"

#include <algorithm>

#include "battle/turn_order.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_field.h"
#include "model/battle_panel.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"
#include "model/settings.h"
#include "model/shots.h"
#include "model/turn_order.h"
#include "platform/engine.h"
#include "platform/screen.h"
#include "platform/system.h"
#include "ui/screen_effects.h"

namespace {

constexpr int64_t kClickDelay = 8;
constexpr int64_t kOptionsOpenFrames = 250;
constexpr float kBarTop = 720.0f;
constexpr float kOptionsWidth = 126.0f, kOptionsHeight = 80.0f;
constexpr float kLeaveLeft = 300.0f, kLeaveTop = 7.0f, kLeaveWidth = 14.0f, kLeaveHeight = 16.0f;

using Sprite = int64_t InterfaceAssetsState::*;

// A button of the bottom bar: its hit box and drawing place on the 1024 x 768 layout (the box's
// size is not scaled) and its normal and hovered sprites.
struct BarButton {
  int64_t number;
  float hit_x, hit_y, width, height;
  float draw_x, draw_y;
  Sprite normal, hovered;
};

using A = InterfaceAssetsState;
// In the order of the hover test: a later hit wins.
constexpr BarButton kBarButtons[] = {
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

// The options' check boxes, offsets from the pop-up's top-left.
struct OptionBox {
  int64_t number;
  float y;
};
constexpr OptionBox kOptionBoxes[] = {
    {kButtonMarkers, 6}, {kButtonTitles, 25}, {kButtonDamage, 44}, {kButtonTips, 63}};
constexpr float kCheckX = 105.0f, kCheckWidth = 15.0f, kCheckHeight = 11.0f;

bool PointerIn(float x, float y, float width, float height) {
  const FrameLoopState& f = frame_loop;
  return IsPointInRect(x, y, width, height, f.mouse_pos_x, f.mouse_pos_y) == 1;
}

void SwitchControlMode() {
  BattleValues& v = battle_values;
  path_requests.TempPath.Clear();
  if (v.battle_control_mode == kControlManual) {
    v.manual_idle_frames = 0;
    v.battle_control_mode = kControlAuto;
    return;
  }
  // The waiting limit is passed in the next frame: the turn being chosen is played by the
  // computer, the following ones by the player.
  if (battle_turn.turn_phase == kPhaseChoose) v.manual_idle_frames = v.manual_turn_time;
  v.battle_control_mode = kControlManual;
}

bool PlayersChoosingTurn() {
  return battle_values.turn_control_mode != kControlAuto && battle_turn.turn_team == 1 &&
         battle_turn.turn_phase == kPhaseChoose;
}

void SkipTurn() {
  if (!PlayersChoosingTurn() || !shots.Shots.Empty() || !battle_shots.PendingShots.Empty()) return;
  battle_turn.turn_phase = kPhaseChoose;
  battle_values.turn_control_mode = kControlManual;
  if (BattleUnit* u = battle_units.BattleUnits.Find(battle_turn.turn_unit))
    u->action_points_left = u->action_points;
  TurnOrderState& t = turn_order;
  if (++t.turn_index >= t.TurnOrder.Size()) {
    t.turn_index = 0;
    AdvanceTurnQueue();
  }
}

void AutomateTurn() {
  BattleValues& v = battle_values;
  if (!PlayersChoosingTurn() || v.turn_control_mode != kControlManual) return;
  v.turn_control_mode = kControlAuto;
  path_requests.TempPath.Clear();
  v.manual_idle_frames = 0;
}

// A click while the panel slides does nothing.
void SlideCentrePanel() {
  InterfaceAssetsState& a = interface_assets;
  if (a.btl_center_panel_y == a.btl_center_panel_hidden_y)
    a.btl_center_panel_slide = -5;
  else if (a.btl_center_panel_y == a.btl_center_panel_shown_y)
    a.btl_center_panel_slide = 5;
}

void SlideUnitColumns() {
  BattleValues& v = battle_values;
  if (v.unit_panel_left_x == v.unit_panel_left_shown_x)
    v.unit_panel_step = -5;
  else if (v.unit_panel_left_x == v.unit_panel_left_hidden_x)
    v.unit_panel_step = 5;
}

void ToggleMarkers() {
  int8_t& shown = battle_values.show_battle_markers;
  shown = shown == 1 ? 0 : 1;
  List<int64_t>& grids = battle_field.BattleGroundEntities;
  for (const int64_t* entity = grids.First(); entity; entity = grids.Next())
    HideEntity(*entity, shown == 1 ? 0 : 1);
}

void ToggleTitles() {
  int8_t& shown = battle_values.show_unit_titles;
  shown = shown == 1 ? 0 : 1;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); BattleUnit* u = units.Next();) {
    HideBillboardGroup(u->title_group, shown == 1 ? 0 : 1);
    u->title_hidden = shown == 1 ? 0 : 1;
  }
}

void Toggle(int8_t& value) { value = value == 1 ? 0 : 1; }

void ToggleOptions() {
  BattlePanelState& p = battle_panel;
  if (p.battle_options_open == 0) {
    p.battle_options_open = 1;
    p.battle_options_timer = kOptionsOpenFrames;
  } else {
    p.battle_options_open = 0;
    p.battle_options_timer = 0;
  }
}

// A retreat while the enemy still has more than one unit costs every living unit of the
// player's side the same share of its life.
void Retreat() {
  BattlePanelState& p = battle_panel;
  battle_turn.battle_retreat = 1;
  p.battle_result_mode = kResultNormal;
  if (battle_values.battle_over == 0 && battle_units.battle_units_side2 > 1) {
    p.battle_result_mode = kResultRetreat;
    p.retreat_loss_percent = 5 + rand_upto(5);
    const float percent = static_cast<float>(p.retreat_loss_percent);
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); BattleUnit* u = units.Next();)
      if (u->team == 1 && u->life > 1.0f) u->life -= u->life / 100.0f * percent;
  }
  battle_values.battle_over = 1;
}

}  // namespace

PanelScale CurrentPanelScale() {
  return {static_cast<float>(settings.screen_width) / 1024.0f,
          static_cast<float>(settings.screen_height) / 768.0f};
}

void FindHoveredPanelButton(const PanelScale& scale) {
  BattlePanelState& p = battle_panel;
  const InterfaceAssetsState& a = interface_assets;
  p.battle_panel_hovered = 0;
  p.battle_result_x = 350;
  p.battle_panel_hover =
      frame_loop.mouse_pos_y > kBarTop * scale.sy ? kPanelOverBar : kPanelOverField;
  const float ox = static_cast<float>(a.btl_panel_origin_x);
  const float oy = static_cast<float>(a.btl_panel_origin_y);
  if (p.battle_panel_hover == kPanelOverField && p.battle_options_open == 1 &&
      PointerIn(ox, oy, kOptionsWidth, kOptionsHeight))
    p.battle_panel_hover = kPanelOverOptions;

  if (p.battle_panel_hover == kPanelOverOptions) {
    p.battle_options_timer = kOptionsOpenFrames;
  } else if (--p.battle_options_timer <= 0) {
    p.battle_options_timer = 0;
    p.battle_options_open = 0;
  }

  if (p.battle_panel_hover == kPanelOverBar) {
    for (const BarButton& b : kBarButtons)
      if (PointerIn(b.hit_x * scale.sx, b.hit_y * scale.sy, b.width, b.height))
        p.battle_panel_hovered = b.number;
  } else if (p.battle_panel_hover == kPanelOverOptions) {
    for (const OptionBox& b : kOptionBoxes)
      if (PointerIn(ox + kCheckX, oy + b.y, kCheckWidth, kCheckHeight))
        p.battle_panel_hovered = b.number;
  }
  if (battle_values.battle_over == 1 &&
      PointerIn(static_cast<float>(p.battle_result_x) + kLeaveLeft,
                static_cast<float>(p.battle_result_y) + kLeaveTop, kLeaveWidth, kLeaveHeight))
    p.battle_panel_hovered = kButtonLeave;
}

void TakePanelClick() {
  BattlePanelState& p = battle_panel;
  if (frame_loop.mouse_left_button != 1 || p.battle_panel_hovered <= 0 || p.click_delay != 0)
    return;
  RunPanelCommand(p.battle_panel_hovered);
  p.click_delay = kClickDelay;
}

void RunPanelCommand(int64_t button) {
  switch (button) {
    case kButtonAutoBattle:
      SwitchControlMode();
      break;
    case kButtonSkipTurn:
      SkipTurn();
      break;
    case kButtonAutoTurn:
      AutomateTurn();
      break;
    case kButtonCentrePanel:
      SlideCentrePanel();
      break;
    case kButtonUnitColumns:
      SlideUnitColumns();
      break;
    case kButtonLeave:
      battle_panel.battle_leave_requested = 1;
      StartExitFade();
      break;
    case kButtonMarkers:
      ToggleMarkers();
      break;
    case kButtonTitles:
      ToggleTitles();
      break;
    case kButtonDamage:
      Toggle(battle_values.show_battle_damage);
      break;
    case kButtonTips:
      Toggle(battle_values.show_unit_tips);
      break;
    case kButtonOptions:
      ToggleOptions();
      break;
    case kButtonRetreat:
      Retreat();
      break;
    default:
      break;
  }
}

void DrawPanelBarButtons(const PanelScale& scale) {
  const InterfaceAssetsState& a = interface_assets;
  for (const BarButton& b : kBarButtons) {
    const int64_t sprite =
        battle_panel.battle_panel_hovered == b.number ? a.*b.hovered : a.*b.normal;
    sprite_draw(sprite, RoundToInt(b.draw_x * scale.sx), RoundToInt(b.draw_y * scale.sy));
  }
}
