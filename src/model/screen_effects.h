// The values of the screen effects: the teleport flash and arrival, the enhancement screen, the
// droid inventory panel, the black screen fades, the camera clip's darkening and the race display's
// countdown digit and clock.
#pragma once

#include <cstdint>
#include <string>

// The values of exit_fade_state.
inline constexpr int64_t kExitFadeNone = 0;
inline constexpr int64_t kExitFadeRunning = 1;
inline constexpr int64_t kExitFadeDone = 2;

// The values of enchant_menu_state.
inline constexpr int64_t kEnchantClosed = 0;
inline constexpr int64_t kEnchantOpening = 1;
inline constexpr int64_t kEnchantOpen = 2;
inline constexpr int64_t kEnchantClosing = 3;

struct ScreenEffectsState {
  int64_t teleport_state = 0;  // 0 none, 1 under way, 2 completed within the arrival step
  int64_t teleport_light_range = 0;
  int64_t screen_fade_alpha = 0;  // 0 clear ... 255 black
  int64_t exit_fade_state = kExitFadeNone;
  int8_t clip_playing = 0;
  float clip_fade_alpha = 0.0f;

  // The enhancement screen, opened at an enhancement station.
  int64_t enchant_menu_state = kEnchantClosed;
  int64_t enchant_open_countdown = 0;  // frames of the opening (100) or the closing (140)
  int64_t enhancement_window_open = 0;
  int64_t enchant_station_entity = 0;  // the active object that opened the screen
  std::string enchant_station_name;
  int64_t enhancement_hover_row = 0;  // row under the mouse, from 0
  int64_t enhancement_click_cooldown = 0;
  int64_t enhancement_close_request = 0;

  // The droid inventory panel.
  int64_t droid_inventory_open = 0;
  int64_t droid_inventory_x = 0;  // top left
  int64_t droid_inventory_y = 0;
  int64_t droid_inventory_alpha = 0;
  int64_t droid_inventory_time = 0;   // frames left
  int64_t droid_inventory_first = 1;  // first line shown, from 1
  int64_t droid_inventory_lines = 3;
  int64_t droid_inventory_count = 0;  // the hero's items when the panel opened

  // The race display.
  int64_t race_clock = 0;          // the elapsed race time, milliseconds
  int64_t race_clock_mark = -1;    // the clock at the last race display; -1 before the first
  int64_t race_digit_sprite = -1;  // the countdown digit shown
  float race_digit_drift = 0.0f;   // the digit's rise, pixels
};
// Owner: ui/screen_effects
inline ScreenEffectsState screen_effects;
