// The droid-battle command panel and its status displays: where it stands, what the pointer is
// over, the click delay, the options pop-up, the retreat and leave requests, the commander's skill
// list, the unit tooltip, the slide of the centre panel, the unit columns with a row per unit and
// the turning gear, and the result window.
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

// One row of a unit column.
struct RosterPanelRow {
  float y;
  int64_t highlight;  // frames the row stays marked after a hit
  std::string unit;   // key in BattleUnits
  float alpha;
};

struct BattlePanelState {
  // The panel's layout point (100, 633) scaled by the screen size, each frame; the options pop-up
  // opens there.
  int64_t btl_panel_origin_x = 100;
  int64_t btl_panel_origin_y = 633;
  // Frames before the panel, or a click on the battle field, takes a click.
  int64_t click_delay = 0;
  // The battle field's clicks the panel has held for: one taken since holds the next clicks too.
  int64_t field_clicks_seen = 0;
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
  // The centre panel slides out of sight below the screen and back: how far it is below its
  // shown place (the interface assets place it), and its step per frame, 0 while it rests.
  int64_t btl_center_panel_drop = 0;
  int64_t btl_center_panel_slide = 0;
  // The unit columns at the screen's edges until the battle set-up places them by the screen
  // width, and their slide's step per frame (the left column's; the right one moves the other way).
  int64_t unit_panel_left_x = 9;
  int64_t unit_panel_left_shown_x = 9;
  int64_t unit_panel_left_hidden_x = -121;
  int64_t unit_panel_right_x = 885;
  int64_t unit_panel_right_shown_x = 885;
  int64_t unit_panel_right_hidden_x = 1015;
  int64_t unit_panel_step = 0;
  // 1 once the columns are placed for this battle; the first unit number without a row yet.
  int64_t unit_columns_placed = 0;
  int64_t unit_columns_next_unit = 0;
  // Each side's rows in the order the units were spawned, and where the next one goes.
  List<RosterPanelRow> Team1RosterPanel;
  List<RosterPanelRow> Team2RosterPanel;
  float team1_roster_next_y = 0.0f;
  float team2_roster_next_y = 0.0f;
  int64_t unit_entry_row_height = 28;
  int64_t unit_entry_alpha = 200;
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
