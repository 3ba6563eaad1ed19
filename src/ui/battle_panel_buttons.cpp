/*
 * Turns the pointer into a hovered panel button and runs it on a click. FindHoveredPanelButton
 * decides each frame whether the pointer is over the bottom bar, the options pop-up or the field,
 * keeps the pop-up open while it is hovered and closes it when its timer runs out, and records the
 * hovered button number. TakePanelClick then runs that number through RunPanelCommand while the
 * left button is down and the panel's click delay is 0, and sets the delay again. Positions come
 * from a 1024 x 768 layout scaled by CurrentPanelScale.
 */
#include "ui/battle_panel_buttons.h"

#include <algorithm>

#include "battle/battle_commands.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_choice.h"
#include "model/battle_panel.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/settings.h"
#include "platform/screen.h"
#include "ui/screen_effects.h"

namespace {

// The panel's click delay, lowered by one each frame the panel updates.
constexpr int64_t kClickDelay = 8;
// Frames the options pop-up stays open once the pointer leaves it.
constexpr int64_t kOptionsOpenFrames = 250;
// The bar's top edge on the 1024 x 768 layout; a pointer below it, scaled, is over the bar.
constexpr float kBarTop = 720.0f;
constexpr float kOptionsWidth = 126.0f, kOptionsHeight = 80.0f;
// The leave box, as offsets from the result window's position.
constexpr float kLeaveLeft = 300.0f, kLeaveTop = 7.0f, kLeaveWidth = 14.0f, kLeaveHeight = 16.0f;

using Sprite = int64_t InterfaceAssetsState::*;

// A button of the bottom bar: its hit box and drawing place on the 1024 x 768 layout (the box's
// size is not scaled) and its normal and hovered sprites.
struct BarButton {
  // The command number handed to RunPanelCommand.
  int64_t number;
  float hit_x, hit_y, width, height;
  float draw_x, draw_y;
  // Member pointers: the sprite is read from interface_assets when the button is drawn.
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
// The check boxes sit 105 to the right of the pop-up's left edge, where DrawOptionsPopup draws the
// checks.
constexpr float kCheckX = 105.0f, kCheckWidth = 15.0f, kCheckHeight = 11.0f;

bool PointerIn(float x, float y, float width, float height) {
  const FrameLoopState& f = frame_loop;
  return IsPointInRect(x, y, width, height, f.mouse_pos_x, f.mouse_pos_y) == 1;
}

// A click while the panel slides does nothing.
void SlideCentrePanel() {
  BattlePanelState& p = battle_panel;
  const InterfaceAssetsState& a = interface_assets;
  // At the full distance the slide becomes -5, at 0 it becomes 5; anywhere between, neither branch
  // applies.
  if (p.btl_center_panel_drop == a.btl_center_panel_hidden_y - a.btl_center_panel_shown_y)
    p.btl_center_panel_slide = -5;
  else if (p.btl_center_panel_drop == 0)
    p.btl_center_panel_slide = 5;
}

void SlideUnitColumns() {
  BattlePanelState& p = battle_panel;
  // At the shown position the step becomes -5, at the hidden one 5; between them nothing changes.
  if (p.unit_panel_left_x == p.unit_panel_left_shown_x)
    p.unit_panel_step = -5;
  else if (p.unit_panel_left_x == p.unit_panel_left_hidden_x)
    p.unit_panel_step = 5;
}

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

// The result window tells what a costly retreat took. A retreat acts once: a click held past the
// click delay, or one on the bar under the result window, finds the battle over and changes
// nothing.
void Retreat() {
  // Once the battle is over a retreat does nothing.
  if (battle_values.battle_over == 1) return;
  BattlePanelState& p = battle_panel;
  const int64_t loss = RetreatFromBattle();
  // A loss of 0 or less leaves the normal result; a positive one shows the retreat result with its
  // percent.
  p.battle_result_mode = kResultNormal;
  if (loss > 0) {
    p.battle_result_mode = kResultRetreat;
    p.retreat_loss_percent = loss;
  }
}

}  // namespace

PanelScale CurrentPanelScale() {
  // For 1920 x 1080 the scale is 1.875 across and 1.40625 down.
  return {static_cast<float>(settings.screen_width) / 1024.0f,
          static_cast<float>(settings.screen_height) / 768.0f};
}

void FindHoveredPanelButton(const PanelScale& scale) {
  BattlePanelState& p = battle_panel;
  // Reset each frame, so with nothing under the pointer no button is hovered; the result window's
  // x is set back to 350 as well.
  p.battle_panel_hovered = 0;
  p.battle_result_x = 350;
  p.battle_panel_hover =
      frame_loop.mouse_pos_y > kBarTop * scale.sy ? kPanelOverBar : kPanelOverField;
  const float ox = static_cast<float>(p.btl_panel_origin_x);
  const float oy = static_cast<float>(p.btl_panel_origin_y);
  // The pop-up counts only while the pointer is above the bar.
  if (p.battle_panel_hover == kPanelOverField && p.battle_options_open == 1 &&
      PointerIn(ox, oy, kOptionsWidth, kOptionsHeight))
    p.battle_panel_hover = kPanelOverOptions;

  // Hovering refreshes the timer; otherwise it counts down, and on reaching 0 the pop-up closes
  // and the timer stays at 0.
  if (p.battle_panel_hover == kPanelOverOptions) {
    p.battle_options_timer = kOptionsOpenFrames;
  } else if (--p.battle_options_timer <= 0) {
    p.battle_options_timer = 0;
    p.battle_options_open = 0;
  }

  if (p.battle_panel_hover == kPanelOverBar) {
    // Hit positions are scaled but sizes are not; a later button in the table overrides an earlier
    // hit.
    for (const BarButton& b : kBarButtons)
      if (PointerIn(b.hit_x * scale.sx, b.hit_y * scale.sy, b.width, b.height))
        p.battle_panel_hovered = b.number;
  } else if (p.battle_panel_hover == kPanelOverOptions) {
    for (const OptionBox& b : kOptionBoxes)
      if (PointerIn(ox + kCheckX, oy + b.y, kCheckWidth, kCheckHeight))
        p.battle_panel_hovered = b.number;
  }
  // Tested last, so while the battle is over the leave box overrides any bar or option hit.
  if (battle_values.battle_over == 1 &&
      PointerIn(static_cast<float>(p.battle_result_x) + kLeaveLeft,
                static_cast<float>(p.battle_result_y) + kLeaveTop, kLeaveWidth, kLeaveHeight))
    p.battle_panel_hovered = kButtonLeave;
}

void HoldBattleClicks() { battle_panel.click_delay = kClickDelay; }

void HoldClicksAfterFieldClick() {
  BattlePanelState& p = battle_panel;
  // Only a change in the field click count raises the delay.
  if (p.field_clicks_seen == battle_choice.field_clicks) return;
  p.field_clicks_seen = battle_choice.field_clicks;
  // Raised to at least the click delay, never shortening a longer one.
  p.click_delay = std::max(p.click_delay, kClickDelay);
}

void TakePanelClick() {
  BattlePanelState& p = battle_panel;
  // A hovered number of 0 or less means no button under the pointer.
  if (frame_loop.mouse_left_button != 1 || p.battle_panel_hovered <= 0 || p.click_delay != 0)
    return;
  RunPanelCommand(p.battle_panel_hovered);
  // The delay is set after every command, whatever the command did.
  HoldBattleClicks();
}

// Numbers with no case here, such as 0, do nothing.
void RunPanelCommand(int64_t button) {
  switch (button) {
    case kButtonAutoBattle:
      SwitchBattleControlMode();
      break;
    case kButtonSkipTurn:
      SkipPlayersTurn();
      break;
    case kButtonAutoTurn:
      AutomatePlayersTurn();
      break;
    case kButtonCentrePanel:
      SlideCentrePanel();
      break;
    case kButtonUnitColumns:
      SlideUnitColumns();
      break;
    case kButtonLeave:
      // The leave request is flagged before the exit fade starts.
      battle_panel.battle_leave_requested = 1;
      StartExitFade();
      break;
    case kButtonMarkers:
      ToggleBattleMarkers();
      break;
    case kButtonTitles:
      ToggleUnitTitles();
      break;
    case kButtonDamage:
      ToggleBattleDamage();
      break;
    case kButtonTips:
      ToggleUnitTips();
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
    // Only the hovered button takes its hovered sprite; draw positions are scaled and rounded.
    const int64_t sprite =
        battle_panel.battle_panel_hovered == b.number ? a.*b.hovered : a.*b.normal;
    sprite_draw(sprite, RoundToInt(b.draw_x * scale.sx), RoundToInt(b.draw_y * scale.sy));
  }
}
