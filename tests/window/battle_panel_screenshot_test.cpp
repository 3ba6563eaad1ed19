// The droid-battle command panel in a real window: a scripted run of the small demo battle takes
// a screenshot that shows the panel's bar along the bottom over the rendered battle field.
#include <algorithm>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "window_test.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

TEST(BattlePanelWindow, AScreenshotOfTheBattleShowsThePanelOverTheField) {
  if (!DisplayMissingReason().empty()) GTEST_SKIP() << DisplayMissingReason();
  ASSERT_EQ(DisplayFailure(), "");
  TempDir dir;
  CopyGameFolder(std::string(KESTROV_SOURCE_DIR) + "/game", dir);
  dir.Write("data/start.cfg", "main_scene=battle_small.scn\n");
  dir.Write("data/config.cfg",
            "fullscreen=0\r\nscreen_width_height=640,480\r\nbrightness=1.000,1.000,1.000\r\n"
            "use_effect_bloom=0\r\nsound_volume=40\r\nmusic_volume=60\r\n"
            "screen_shot_index=1\r\nhide_actor_title=1\r\nshow_damage_turret=0\r\n");
  // After the fade-in of the start, with the pointer on the automatic-battle button.
  dir.Write("input.txt", "1 mouse_at 480 468\n80 key_down F12\n81 key_up F12\n");
  ProgramRun run = RunKestrov(dir, {"--frames", "90", "--input", "input.txt"},
                              "ALSOFT_CONF='" + SoundConfigPath() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string log = dir.Read("kestrov.log");
  EXPECT_EQ(log.find("Can't save screen shot"), std::string::npos) << log;
  const PixelTarget shot = ReadBmp(dir.Read("kestrov_scrsh_1.bmp"));
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // The bar: the bottom 30 rows (720 of 768) are the bar's dark blue left of the gauge, where
  // the field would show its ground...
  int bar = 0;
  for (int y = 456; y < 476; ++y)
    for (int x = 0; x < 38; ++x) {
      const Rgb c = PixelAt(shot, x, y);
      bar += c.r < 40 && c.b >= c.r + 12 && c.b > c.g;
    }
  EXPECT_GT(bar, 38 * 20 * 9 / 10) << PixelAt(shot, 20, 466);
  // ... with the hovered button's light edge around the pointer.
  EXPECT_GT(CountNear(shot, 455, 450, 60, 25, {120, 220, 240}, 50), 20);
  // Above it the battle field is drawn: sky, ground and the droids in many colours.
  std::vector<int> seen;
  for (int y = 60; y < 420; y += 3)
    for (int x = 150; x < 490; x += 3) {
      const Rgb c = PixelAt(shot, x, y);
      const int key = (c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8);
      if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
    }
  EXPECT_GT(seen.size(), 40u);
  // The player's unit column at the left edge: its header's frame over the field.
  EXPECT_GT(CountNear(shot, 7, 30, 130, 4, {60, 140, 170}, 60), 40);
}

}  // namespace
