// The droid-battle command panel and its status displays: what the pointer is over, the click
// delay, the options pop-up and its switches' effects, the retreat and leave requests, the
// commander's skill list, the unit tooltip, the turning gear of the unit columns and the result
// window.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// The values of battle_panel_hover.
inline constexpr int64_t kPanelOverField = 0;
inline constexpr int64_t kPanelOverBar = 1;
inline constexpr int64_t kPanelOverOptions = 2;

// The values of battle_result_mode.
inline constexpr int64_t kResultNormal = 0;
inline constexpr int64_t kResultRetreat = 3;

struct BattlePanelState {
  int64_t click_delay = 0;  // frames before the panel accepts a click
  // 0 while the pointer is over the battle field: clicks there and the path preview need it.
  int64_t battle_panel_hover = kPanelOverField;
  int64_t battle_panel_hovered = 0;  // the button under the pointer; 0 none
  int64_t battle_options_open = 0;
  int64_t battle_options_timer = 0;  // frames before the pop-up closes by itself
  int64_t battle_leave_requested = 0;
  int64_t battle_result_mode = kResultNormal;
  int64_t retreat_loss_percent = 0;
  int64_t skill_menu_delay = 0;
  int64_t skill_menu_alpha = 0;
  int64_t skill_menu_hovered = 0;  // 1-based skill button under the pointer; 0 none

  // The status displays.
  int64_t unit_tip_delay = 0;
  // The centre panel's base point: where the acting unit's figures were last drawn.
  int64_t centre_base_x = 0;
  int64_t centre_base_y = 0;
  int64_t turn_gear_angle = 0;  // whole degrees
  float unit_row_fade_step = 2.0f;
  int64_t unit_row_flash_frames = 30;
  int64_t battle_result_alpha = 0;
  int64_t battle_result_x = 350;
  // Set when the window is drawn: its leave button answers from the frame after the first draw.
  int64_t battle_result_y = 0;
  List<std::string> DroidPanelBuffs;  // the tooltip's skill codes, rebuilt at each draw
};
// Owner: ui/
inline BattlePanelState battle_panel;
