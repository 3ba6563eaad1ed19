// The race display, the floating-text layer, the technical overlay and the HUD and screenshot keys
// on the headless platform.
#include <cmath>

#include "model/editor.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/floating_texts.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
#include "model/hud.h"
#include "model/pick_rays.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "model/resource_cache.h"
#include "model/screen_messages.h"
#include "platform/engine.h"
#include "platform/media/sounds.h"
#include "platform/platform.h"
#include "services/floating_texts.h"
#include "ui/floating_text_layer.h"
#include "ui/hud_keys.h"
#include "ui/technical_overlay.h"
#include "ui_fixture.h"

namespace {

using RaceDisplayTest = UiTest;

bool Playing(const std::string& name) {
  const int64_t sound = resource_cache.LoadedSounds.Read(name).sound;
  for (const SoundVoice& v : sounds_playing())
    if (v.sound == sound) return true;
  return false;
}

TEST_F(RaceDisplayTest, TheCountdownBeepsEachNumberAndStartsTheClock) {
  LoadDemo("race.scn");
  RaceValues& race = race_values;
  race.race_prestart_countdown = 0;
  race.race_countdown = 4;
  race.race_countdown_frames = 0;
  race.race_countdown_step = 60;
  std::vector<int> changes;  // the frames at which the number changed
  int64_t shown = race.race_countdown;
  for (int frame = 1; frame <= 200; ++frame) {
    platform_begin_pass();  // the clock of pass n reads n x 1000 / 60 ms
    Frame();
    if (race.race_countdown != shown) {
      shown = race.race_countdown;
      changes.push_back(frame);
      const int64_t digit = shown == 3   ? interface_assets.sprite_race_count_digit_3
                            : shown == 0 ? interface_assets.sprite_race_count_digit_0
                                         : -2;
      if (digit != -2) {
        EXPECT_TRUE(Drawn(digit)) << shown;
        EXPECT_EQ(DrawsOf(digit)[0].alpha, 247);
      }
      EXPECT_TRUE(Playing(shown > 0 ? "race_start_beep_1" : "race_start_beep_2")) << shown;
    }
  }
  // 3 at once, then every 61 frames.
  EXPECT_EQ(changes, (std::vector<int>{1, 62, 123, 184}));
  // The clock runs from the frame of the start signal (184), which counts the time since the
  // frame before it, to frame 200.
  EXPECT_EQ(race_values.race_clock, 200 * 1000 / 60 - 183 * 1000 / 60);

  // Lap, control point and time at 80 % across and 20 % down, 30 pixels apart.
  race.race_laps_done = 1;
  race.race_point_last = 2;
  race.race_point_total = 5;
  race_values.race_clock = 3723000;
  race.race_finished = 1;
  Frame();
  EXPECT_EQ(TextAt(154, 819), "lap 1 / " + std::to_string(engine_config.race_lap_max_def));
  EXPECT_EQ(TextAt(184, 819), "control point 2/5");
  EXPECT_EQ(TextAt(214, 819), "total time 01:02:03");
}

using FloatingTextLayerTest = UiTest;

TEST_F(FloatingTextLayerTest, ATextOverTheHeroStandsAboveTheCentreAndNoDepthBreaksThePoint) {
  LoadDemo("dungeon.scn");
  float x = 0, y = 0;
  FloatingText over{};
  over.position = {0, 30, 0};
  FloatingTextScreenPosition(over, x, y);
  EXPECT_FLOAT_EQ(x, 512.0f);
  EXPECT_FLOAT_EQ(y, 354.0f);

  // The divisor z + 1 is 0 or tiny: the point stays a finite number within reach of the screen.
  for (float z : {-1.0f, std::nextafter(-1.0f, 0.0f), std::nextafter(-1.0f, -2.0f), NAN}) {
    FloatingText text{};
    text.position = {25, 40, z};
    FloatingTextScreenPosition(text, x, y);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << z;
    EXPECT_LE(std::fabs(x), 100000.0f);
    EXPECT_LE(std::fabs(y), 100000.0f);
    AddFloatingText(25, 40, z, "9", 10, 0, -0.75f, 0, 0);
  }
  AddFloatingText(0, 30, 0, "12", 120, 0, -0.75f, 0, 0);
  Frame();
  EXPECT_EQ(TextAt(354 - 30 - 1, 512, 530), "12") << "drifted by -0.75, 30 pixels up";
}

using TechnicalOverlayTest = UiTest;

TEST_F(TechnicalOverlayTest, FiguresOrTheEditorsValuesAtTheTopLeft) {
  LoadDemo("race.scn");
  engine_config.edit_show_tech_info = 1;
  FrameLoopState& f = frame_loop;
  Actor& hero = Hero();
  hero.camera = 9;
  CreateCamera(9, 0, 0, 100, 100);
  MoveCamera2(9, 15, 25, -35, kSpaceWorld);
  // 12:30 on a stopped clock: the day update works the time out from the angle every frame.
  environment.day_angle = 97.5f;
  engine_config.env_time_speed = 0.0f;
  hero_motion.hero_speed_avg = 1.26f;
  race_values.race_point_last = 2;
  race_values.race_point_total = 3;
  race_values.RaceCheckpoints[1].passed = 1;
  race_values.RaceCheckpoints[2].passed = 1;
  Frame();
  hero.rot_x = 12.4f, hero.rot_y = 270.0f;  // as the frame's actor update leaves them
  pick_rays.picked_object_type = "crate_1";
  pick_rays.pick_hit_entity = 7;
  f.fps_min = 30;
  DrawTechnicalOverlay();
  screen_flip();
  EXPECT_EQ(TextAt(140).rfind("fps: 30 / ", 0), 0u) << TextAt(140);
  EXPECT_NE(TextAt(140).find(" // render rate: "), std::string::npos);
  EXPECT_EQ(TextAt(160), "camera : 1.50 / 2.50 / -3.50 / 12 / 270 / 7");
  EXPECT_EQ(TextAt(180), "time : 12:30  /  pick : crate_1");
  EXPECT_EQ(TextAt(200), "13");
  EXPECT_EQ(TextAt(220), "2/3");
  EXPECT_EQ(TextAt(240), "1");
  EXPECT_EQ(TextAt(260), "1");
  EXPECT_EQ(TextAt(280), "0");

  EditorState& e = editor;
  e.editor_edit_mode = 1;
  e.editor_object_type = "crate_1";
  e.editor_position = {123.456f, 0.0f, -10.0f};
  e.editor_rotation = {90.0f, 0.0f, 0.0f};
  e.editor_scale = {10.0f, 10.0f, 10.0f};
  DrawTechnicalOverlay();
  screen_flip();
  EXPECT_EQ(TextAt(140), "edit mode / move / crate_1");
  EXPECT_EQ(TextAt(160), "obj. pos.: 12.346 / 0.000 / -1.000");
  EXPECT_EQ(TextAt(180), "obj. angles: 90.0 / 0.0 / 0.0");
  EXPECT_EQ(TextAt(200), "obj. scale: 1.000 / 1.000 / 1.000");
  EXPECT_EQ(TextAt(220), "pick_entity=crate_1");
  EXPECT_EQ(TextAt(600, 680), "tab- objects menu, backspace- exit edit mode,");

  // The open object menu hides it.
  e.editor_active = 1;
  DrawTechnicalOverlay();
  screen_flip();
  EXPECT_TRUE(screen_state().last_frame.empty());
}

using HudKeysTest = UiTest;

void Release(int key) {
  input_key_event(key, true);
  input_key_event(key, false);
  input_read();
}

TEST_F(HudKeysTest, MinusHidesTheHudEqualsShowsIt) {
  LoadDemo("dungeon.scn");
  Release(12);
  UpdateHudKeys();
  EXPECT_EQ(hud.hud_visible, 0);
  Release(13);
  UpdateHudKeys();
  EXPECT_EQ(hud.hud_visible, 1);
}

// Headless there is no screen to read: the failure is logged, not claimed, and not counted.
TEST_F(HudKeysTest, AScreenshotThatCannotBeTakenIsReportedAndNotCounted) {
  LoadDemo("dungeon.scn");
  settings.screen_shot_index = 7;
  Release(88);
  UpdateHudKeys();
  EXPECT_EQ(ErrorLines(),
            (std::vector<std::string>{"! ! Can't save screen shot : kestrov_scrsh_7.bmp ! "
                                      "(string num 0) "}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "kestrov_scrsh_7.bmp"));
  EXPECT_EQ(settings.screen_shot_index, 7);
  EXPECT_TRUE(screen_messages.ScreenMessages.Empty());
}

}  // namespace
