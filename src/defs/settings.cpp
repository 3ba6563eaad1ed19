/*
 * Loads, checks and writes the player's settings in data\config.cfg, all held in the shared
 * settings state. LoadSettings first records the last display mode as the desktop. It then reads
 * each line through the key table and two special keys, or, when the file cannot be opened, writes
 * a default file sized to that desktop. The screen size is checked last. The level functions
 * change the same state in place, and SettingsLines writes it back through a temporary file,
 * either at once or in the background.
 */
#include "defs/settings.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/background_writes.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/refused_writes.h"
#include "defs/definition_reader.h"
#include "platform/files.h"
#include "platform/system.h"

namespace {

const char kSettingsFile[] = "data\\config.cfg";
const char kSettingsTempFile[] = "data\\config_t.cfg";

std::string Fixed3(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

using enum KeyKind;

// Each row gives the key, the field, how the value is read and a range; ApplyKeyTable alone
// decides what a value outside that range does.
constexpr KeyRow<SettingsState> kSettingsKeys[] = {
    {"fullscreen", &SettingsState::fullscreen_setting, kInteger, {0, 1}},
    {"use_effect_bloom", &SettingsState::use_effect_bloom, kByte, {0, 1}},
    {"sound_volume", &SettingsState::sound_volume, kInteger, {0, 100}},
    {"music_volume", &SettingsState::music_volume, kInteger, {0, 100}},
    {"screen_shot_index", &SettingsState::screen_shot_index, kInteger, {0, kLastScreenshotIndex}},
    {"hide_actor_title", &SettingsState::hide_actor_title, kInteger, {0, 1}},
    {"show_damage_turret", &SettingsState::show_damage_turret, kInteger, {0, 1}},
};

// One line of the file: blanks removed (TABs kept), key lower-cased; the first key that matches
// takes the line.
void ReadSettingsLine(const std::string& raw) {
  // With spaces removed, "Sound_Volume = 70" still matches; the key is lower-cased but the value
  // keeps its case.
  data_file.text_line = RemoveText(raw, " ");
  data_file.line_key = LowerCase(TextField(data_file.text_line, 1, "="));
  data_file.line_value = TextField(data_file.text_line, 2, "=");
  const std::string& key = data_file.line_key;
  const std::string& value = data_file.line_value;
  // Table keys are tried first; only the two keys whose value holds several fields reach the
  // branches below.
  if (ApplyKeyTable(kSettingsKeys, settings, key, value)) return;
  if (key == "screen_width_height") {
    settings.screen_width = ParseInteger(TextField(value, 1, ","));
    settings.screen_height = ParseInteger(TextField(value, 2, ","));
  } else if (key == "brightness") {
    float red = ParseFloat(TextField(value, 1, ","));
    float green = ParseFloat(TextField(value, 2, ","));
    float blue = ParseFloat(TextField(value, 3, ","));
    settings.brightness_color.red = red;
    settings.brightness_color.green = green;
    settings.brightness_color.blue = blue;
    // The level is the mean of the three channels times 50: 1.2,1.2,1.2 gives 60, the inverse of
    // DeriveBrightnessColour.
    settings.brightness_level = RoundHalfEven((red + green + blue) / 3.0f * 50.0f);
  }
}

// A screen the platform cannot open (no pixels, or beyond any display) gives the standard window;
// a side larger than the display is cut to the display's (its buffers cost memory for nothing).
void CheckScreenSize() {
  // Both sides must lie in 1..kLargestScreenSide, or both take the defaults, even when only one
  // side is out.
  if (settings.screen_width >= 1 && settings.screen_width <= kLargestScreenSide &&
      settings.screen_height >= 1 && settings.screen_height <= kLargestScreenSide) {
    int64_t width = settings.screen_width, height = settings.screen_height;
    // A desktop side of 0 leaves that side uncut; 2560 x 1440 on a 1920 x 1080 desktop becomes
    // 1920 x 1080 and is logged.
    if (settings.desktop_screen_width > 0) width = std::min(width, settings.desktop_screen_width);
    if (settings.desktop_screen_height > 0)
      height = std::min(height, settings.desktop_screen_height);
    if (width == settings.screen_width && height == settings.screen_height) return;
    WriteLog("! Screen size " + std::to_string(settings.screen_width) + " x " +
             std::to_string(settings.screen_height) + " is larger than the display, " +
             std::to_string(width) + " x " + std::to_string(height) + " used !");
    settings.screen_width = width;
    settings.screen_height = height;
    return;
  }
  WriteLog("! Screen size " + std::to_string(settings.screen_width) + " x " +
           std::to_string(settings.screen_height) + " is out of range, " +
           std::to_string(kDefaultScreenWidth) + " x " + std::to_string(kDefaultScreenHeight) +
           " used !");
  settings.screen_width = kDefaultScreenWidth;
  settings.screen_height = kDefaultScreenHeight;
}

void LogWriteFailure() { ReportRefusedWrite(kSettingsFile); }

// kBrightness, and any value outside the enum, falls through to brightness_level after the switch.
int64_t& LevelField(SettingLevel level) {
  switch (level) {
    case SettingLevel::kSoundVolume:
      return settings.sound_volume;
    case SettingLevel::kMusicVolume:
      return settings.music_volume;
    case SettingLevel::kBrightness:
      break;
  }
  return settings.brightness_level;
}

}  // namespace

int64_t ReadSettingLevel(SettingLevel level) { return LevelField(level); }

void StepSettingLevel(SettingLevel level, int64_t step) {
  int64_t& field = LevelField(level);
  // A negative step stops at 0 and any other step at 100: 95 + 10 gives 100, and a step of 0
  // changes nothing.
  field = step < 0 ? std::max<int64_t>(0, field + step) : std::min<int64_t>(100, field + step);
}

void LoadSettings() {
  // The desktop is read before the file so that SaveDefaultSettings and CheckScreenSize can use
  // its size.
  DisplayMode desktop = display_mode(display_count() - 1);
  settings.desktop_screen_width = desktop.width;
  settings.desktop_screen_height = desktop.height;
  settings.desktop_screen_depth = desktop.depth;
  settings.desktop_screen_frequency = desktop.refresh;

  if (OpenDataFile(kSettingsFile)) {
    while (!file_eof(kDataFileNumber)) ReadSettingsLine(ReadFileLine());
    CloseDataFile();
  } else {
    // The defaults are written to disk but not read back, so settings keeps the values it held
    // before this call.
    SaveDefaultSettings();
  }
  CheckScreenSize();
  // fullscreen_mode is what SettingsLines writes; any fullscreen value other than 1 gives
  // windowed.
  settings.fullscreen_mode = settings.fullscreen_setting == 1 ? 1 : 0;
}

void DeriveBrightnessColour() {
  ColorValue& c = settings.brightness_color;
  // Level 35 gives 0.7 on all three channels, so any difference between channels read from the
  // file is lost.
  c.red = c.green = c.blue = static_cast<float>(settings.brightness_level) / 50.0f;
  c.alpha = 1.0f;
}

void AdvanceScreenshotIndex() {
  // After kLastScreenshotIndex the index wraps to 1, not 0.
  if (++settings.screen_shot_index > kLastScreenshotIndex) settings.screen_shot_index = 1;
}

namespace {

// Fullscreen is written from fullscreen_mode, so it is always saved as 0 or 1.
std::vector<std::string> SettingsLines() {
  const ColorValue& c = settings.brightness_color;
  return {
      "fullscreen=" + std::to_string(settings.fullscreen_mode),
      "screen_width_height=" + std::to_string(settings.screen_width) + "," +
          std::to_string(settings.screen_height),
      "brightness=" + Fixed3(c.red) + "," + Fixed3(c.green) + "," + Fixed3(c.blue),
      "use_effect_bloom=" + std::to_string(settings.use_effect_bloom),
      "sound_volume=" + std::to_string(settings.sound_volume),
      "music_volume=" + std::to_string(settings.music_volume),
      "screen_shot_index=" + std::to_string(settings.screen_shot_index),
      "hide_actor_title=" + std::to_string(settings.hide_actor_title),
      "show_damage_turret=" + std::to_string(settings.show_damage_turret),
  };
}

}  // namespace

void ReportSettingsWrite(bool written) {
  if (written)
    WriteLog("Settings saved.");
  else
    LogWriteFailure();
}

void SaveSettings() {
  // Writes on the calling thread and logs the outcome at once.
  ReportSettingsWrite(WriteLinesSafely(kSettingsFile, kSettingsTempFile, SettingsLines()));
}

void SaveSettingsInBackground(std::function<void(bool written)> then) {
  // The lines are taken now, before the write runs; nothing is logged here, and then gets the
  // outcome, as SaveGame's callback does.
  WriteLinesInBackground(kSettingsFile, kSettingsTempFile, SettingsLines(), std::move(then));
}

void SaveDefaultSettings() {
  // Sized from the desktop that LoadSettings recorded; each line must stay readable by
  // ReadSettingsLine.
  std::vector<std::string> lines = {
      "fullscreen=0",
      "screen_width_height=" + std::to_string(settings.desktop_screen_width) + "," +
          std::to_string(settings.desktop_screen_height),
      "brightness=1.000,1.000,1.000",
      "use_effect_bloom=0",
      "sound_volume=70",
      "music_volume=70",
      "screen_shot_index=1",
      "hide_actor_title=1",
      "show_damage_turret=0",
  };
  if (WriteLinesSafely(kSettingsFile, kSettingsTempFile, lines))
    WriteLog("Default settings created.");
  else
    LogWriteFailure();
}
