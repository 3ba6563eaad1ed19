// The user's settings in use: display mode and size, brightness, bloom, the two volumes, the next
// screenshot number, two display switches and the desktop the system reports.
#pragma once

#include <cstdint>

struct ColorValue {
  float red, green, blue, alpha;
};

struct SettingsState {
  int64_t fullscreen_setting = 0;  // what the file asks for
  int64_t fullscreen_mode = 0;     // what the screen uses: 1 full screen, 0 window
  int64_t screen_width = 1024;
  int64_t screen_height = 768;
  int64_t brightness_level = 50;  // 0 ... 100 in use
  ColorValue brightness_color{};  // the "Brightness" effect's colour, set by the game start
  int8_t use_effect_bloom = 0;
  int64_t sound_volume = 70;
  int64_t music_volume = 70;
  int64_t screen_shot_index = 1;
  int64_t hide_actor_title = 0;
  int64_t show_damage_turret = 0;
  // The last display the system reports, taken before the file is read.
  int64_t desktop_screen_width = 0;
  int64_t desktop_screen_height = 0;
  int64_t desktop_screen_depth = 0;
  int64_t desktop_screen_frequency = 0;
};
// Owner: defs/settings
inline SettingsState settings;
