/*
 * Checks how settings are read from and written to data/config.cfg. Most cases write a one-line
 * file, restart, call LoadSettings and read back one field. Other tests cover screen sizes that
 * fall back or are cut to the headless display, the defaults file written when the config is
 * missing or empty, and saves that fail. Loading clamps, rounds or replaces what it reads and logs
 * each fallback. Saving writes the values in use, in a fixed order of keys.
 */
#include "defs/settings.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/game_test.h"

namespace {

using SettingsTest = GameTest;

// Expected content of a config created from defaults, line by line in this order; its
// hide_actor_title=1 is not the run's own value of 0.
const std::vector<std::string> kDefaultFile = {"fullscreen=0",
                                               "screen_width_height=1024,768",
                                               "brightness=1.000,1.000,1.000",
                                               "use_effect_bloom=0",
                                               "sound_volume=70",
                                               "music_volume=70",
                                               "screen_shot_index=1",
                                               "hide_actor_title=1",
                                               "show_damage_turret=0"};

// The cases pin down the conversions. Fullscreen 0.5 gives 0, 0.6 gives 1, and larger values give
// 1. Brightness is the mean of the three parts times 50: 0.5,1,1.5 has mean 1 and gives 50, while
// 0.75,0,0 has mean 0.25 and gives 12.5, kept as 12. Volumes are held to 0..100, with NaN giving
// 100 and a word giving 0. Music 2.5 gives 2, and the screenshot index stops at 3000.
TEST_F(SettingsTest, LinesAreReadByTheirRules) {
  // One config line, a getter for the field it should set, and the value expected; the getter runs
  // only after loading, so it sees the fresh value.
  struct Case {
    const char* file;
    std::function<int64_t()> field;
    int64_t expected;
  } cases[] = {
      {"fullscreen=0.5", [] { return settings.fullscreen_setting; }, 0},
      {"fullscreen=0.6", [] { return settings.fullscreen_setting; }, 1},
      {"fullscreen=7", [] { return settings.fullscreen_setting; }, 1},
      // The screen takes the mode the file asks for.
      {"fullscreen=1", [] { return settings.fullscreen_mode; }, 1},
      {"fullscreen=0", [] { return settings.fullscreen_mode; }, 0},
      {"screen_width_height=800,600", [] { return settings.screen_width; }, 800},
      {"screen_width_height=800,600", [] { return settings.screen_height; }, 600},
      {"brightness=0.5,1,1.5", [] { return settings.brightness_level; }, 50},
      {"brightness=2,2,2", [] { return settings.brightness_level; }, 100},
      {"brightness=0.75,0,0", [] { return settings.brightness_level; }, 12},  // 12.5 to even
      {"use_effect_bloom=1", [] { return int64_t{settings.use_effect_bloom}; }, 1},
      {"sound_volume=150", [] { return settings.sound_volume; }, 100},
      {"sound_volume=-5", [] { return settings.sound_volume; }, 0},
      {"sound_volume=NaN", [] { return settings.sound_volume; }, 100},
      {"sound_volume=loud", [] { return settings.sound_volume; }, 0},
      {"music_volume=2.5", [] { return settings.music_volume; }, 2},
      {"screen_shot_index=3001", [] { return settings.screen_shot_index; }, 3000},
      {"hide_actor_title=1", [] { return settings.hide_actor_title; }, 1},
      {"show_damage_turret=1", [] { return settings.show_damage_turret; }, 1},
      // Blanks anywhere are removed and keys are lower-cased; a TAB stays and spoils the key.
      {" Sound_Volume = 3 0 ", [] { return settings.sound_volume; }, 30},
      {"\tsound_volume=30", [] { return settings.sound_volume; }, 70},
      {"sound_volume=30=40", [] { return settings.sound_volume; }, 30},
      {"sound_volume=30\r\nsound_volume=40", [] { return settings.sound_volume; }, 40},
      {";sound_volume=30", [] { return settings.sound_volume; }, 70},
      {"music_volume=30", [] { return settings.sound_volume; }, 70},
  };
  // Cases that expect the default 70 (the comment line, the tab-led key, the other key) would fail
  // if a previous case's value were left over, so each case restarts before its file is written.
  for (const Case& c : cases) {
    Restart();
    // CRLF is appended to every case; a case holding its own CRLF becomes two lines, and the later
    // one wins, as 30 then 40 gives 40.
    dir_.Write("data/config.cfg", std::string(c.file) + "\r\n");
    LoadSettings();
    EXPECT_EQ(c.field(), c.expected) << c.file;
  }
}

// Each size falls back to 1024 x 768 with a warning: a missing second number, a zero or negative
// side, 16385 (just above the 16384 the next test accepts), a number too large for 64 bits, and a
// bare comma.
TEST_F(SettingsTest, AScreenThatCannotBeOpenedFallsBackToTheStandardWindow) {
  const char* sizes[] = {"800", "0,600", "800,-1", "16385,768", "1024,99999999999999999999", ","};
  for (const char* size : sizes) {
    Restart();
    dir_.Write("data/config.cfg", std::string("screen_width_height=") + size + "\r\n");
    LoadSettings();
    EXPECT_EQ(settings.screen_width, 1024) << size;
    EXPECT_EQ(settings.screen_height, 768) << size;
    EXPECT_TRUE(Logged("! Screen size ")) << size;
  }
}

// The headless display is 1024 x 768: a larger side is cut to it, a smaller one kept.
TEST_F(SettingsTest, AScreenLargerThanTheDisplayIsCutToIt) {
  // Sides are cut independently, so 640,4000 becomes 640 x 768 and a side of 1 survives; cut says
  // whether the warning must appear, and the exact 1024,768 case shows no warning when nothing
  // changes.
  struct Case {
    const char* size;
    int64_t width, height;
    bool cut;
  } cases[] = {
      {"16384,16384", 1024, 768, true},
      {"16384,1", 1024, 1, true},
      {"640,4000", 640, 768, true},
      {"1024,768", 1024, 768, false},
  };
  for (const Case& c : cases) {
    Restart();
    dir_.Write("data/config.cfg", std::string("screen_width_height=") + c.size + "\r\n");
    LoadSettings();
    EXPECT_EQ(settings.screen_width, c.width) << c.size;
    EXPECT_EQ(settings.screen_height, c.height) << c.size;
    EXPECT_EQ(Logged("! Screen size "), c.cut) << c.size;
  }
  // A separate run checks the whole warning text, naming both the requested and the used size.
  Restart();
  dir_.Write("data/config.cfg", "screen_width_height=16384,16384\r\n");
  LoadSettings();
  EXPECT_TRUE(Logged("! Screen size 16384 x 16384 is larger than the display, 1024 x 768 used !"));
}

TEST_F(SettingsTest, AMissingOrEmptyFileIsReplacedByDefaultsWhileTheRunKeepsItsValues) {
  // A missing file and a zero-byte file take the same path: both log the open failure and write
  // kDefaultFile, while the run keeps its own values and the desktop fields hold 1024 and 60.
  for (bool empty : {false, true}) {
    Restart();
    // Removing and recreating data leaves no config.cfg from an earlier round, so the missing-file
    // round really has no file.
    std::filesystem::remove_all(dir_ / "data");
    std::filesystem::create_directories(dir_ / "data");
    if (empty) dir_.Write("data/config.cfg", "");
    LoadSettings();
    EXPECT_EQ(Lines("data/config.cfg"), kDefaultFile);
    EXPECT_TRUE(Logged("! ! Can't open file data\\config.cfg !"));
    EXPECT_TRUE(Logged("Default settings created."));
    EXPECT_EQ(settings.hide_actor_title, 0);  // the file's 1 is not read back
    EXPECT_EQ(settings.desktop_screen_width, 1024);
    EXPECT_EQ(settings.desktop_screen_frequency, 60);
  }
}

TEST_F(SettingsTest, SaveWritesTheValuesInUse) {
  std::filesystem::create_directories(dir_ / "data");
  dir_.Write("data/config.cfg", "fullscreen=1\r\nsound_volume=40\r\n");
  LoadSettings();
  settings.fullscreen_mode = 0;  // asked for full screen, running in a window
  settings.brightness_color = {0.5f, 1.25f, 2.0f, 1.0f};
  settings.screen_shot_index = 12;
  // The saved fullscreen is the running mode 0, not the 1 the file asked for. Brightness is
  // written from the first three colour parts with three decimals, leaving the fourth out, and
  // sound_volume keeps the 40 that was loaded.
  SaveSettings();
  EXPECT_EQ(Lines("data/config.cfg"),
            (std::vector<std::string>{"fullscreen=0", "screen_width_height=1024,768",
                                      "brightness=0.500,1.250,2.000", "use_effect_bloom=0",
                                      "sound_volume=40", "music_volume=70", "screen_shot_index=12",
                                      "hide_actor_title=0", "show_damage_turret=0"}));
  EXPECT_TRUE(Logged("Settings saved."));
  // The save goes through data/config_t.cfg, as the blocked-temporary case shows, and that file
  // must be gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "data/config_t.cfg"));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFileAndSaysSo) {
  struct Case {
    const char* what;
    // A setup that makes the write fail: no data folder at all, or a directory standing where
    // config_t.cfg must be created while an old config.cfg is present.
    std::function<void()> spoil;
  } cases[] = {
      {"no data folder", [&] { std::filesystem::remove_all(dir_ / "data"); }},
      {"temporary file blocked",
       [&] {
         dir_.Write("data/config.cfg", "old\r\n");
         std::filesystem::create_directories(dir_ / "data/config_t.cfg");
       }},
  };
  for (const Case& c : cases) {
    // Both the normal save and the defaults save must log the write failure and neither success
    // line, for each spoiled setup.
    for (void (*save)() : {&SaveSettings, &SaveDefaultSettings}) {
      Restart();
      std::filesystem::remove_all(dir_ / "data");
      c.spoil();
      // Only the blocked-temporary setup leaves a config.cfg; its old bytes must survive the
      // failed save unchanged.
      bool had_file = std::filesystem::exists(dir_ / "data/config.cfg");
      save();
      SCOPED_TRACE(c.what);
      EXPECT_TRUE(Logged("! ! Can't write file data\\config.cfg !"));
      EXPECT_FALSE(Logged("Settings saved."));
      EXPECT_FALSE(Logged("Default settings created."));
      if (had_file) {
        EXPECT_EQ(dir_.Read("data/config.cfg"), "old\r\n");
      }
    }
  }
}

}  // namespace
