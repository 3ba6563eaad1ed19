// The user's settings in data\config.cfg: display mode and size, brightness, bloom, the two
// volumes, the next screenshot number and two display switches. Read once at start; written back
// whenever the game is saved and when the options menu closes.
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
extern SettingsState settings;

constexpr int64_t kDefaultScreenWidth = 1024;
constexpr int64_t kDefaultScreenHeight = 768;
constexpr int64_t kLargestScreenSide = 16384;

// The start-up step: the desktop figures, then the file; a missing or empty file is replaced by
// the defaults while this run keeps its built-in values.
void LoadSettings();
// Writes the nine settings in use. The file is written beside the old one and renamed over it,
// so a failed write keeps the old file; the failure is logged.
void SaveSettings();
// Writes the default file: a window of the desktop's size, average brightness, volumes 70.
void SaveDefaultSettings();
