// The screen effects as frames run them: the fade-in, the hero's death in each scene type, the
// exit fade, the release wait, the clip's darkening and bars, and the arrival after a respawn or a
// teleport within the scene.
#include "model/screen_effects.h"

#include "core/number_pools.h"
#include "model/defs/camera_clips.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/resource_cache.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "platform/media/sounds.h"
#include "ui/screen_effects.h"
#include "ui_fixture.h"

namespace {

using ScreenEffectsTest = UiTest;

// The frames until the hero's death asks for the respawn (the respawn itself then runs at the end
// of that frame), and how dark the screen is by then.
TEST_F(ScreenEffectsTest, TheHerosDeathDarkensTheDungeonAndRespawnsAtOnceElsewhere) {
  struct Case {
    const char* scene;
    int frames;  // -1: never
  } cases[] = {{"dungeon.scn", 255}, {"town.scn", 1}, {"race.scn", 1}, {"battle_small.scn", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    LoadDemo(c.scene);
    Hero().life = 0;
    int frames = 0;
    for (; frames < 300 && screen_effects.teleport_state == 0; ++frames) {
      Frame();
      if (frames == 0 && c.frames > 1) {
        EXPECT_EQ(DrawsOf(interface_assets.screen_fade_sprite)[0].alpha, 1);
      }
    }
    EXPECT_EQ(frames, c.frames > 0 ? c.frames : 300);
    if (c.frames < 0) continue;
    EXPECT_GT(Hero().life, 0.0f) << "restored by the respawn";
    EXPECT_EQ(frame_loop.exit_flag, kExitNone);
  }
}

TEST_F(ScreenEffectsTest, TheScreenClearsAfterAStartAndDarkensAtTheExit) {
  LoadDemo("town.scn");
  screen_effects.screen_fade_alpha = 255;
  Frame();
  EXPECT_EQ(screen_effects.screen_fade_alpha, 250);
  const SpriteDraw fade = DrawsOf(interface_assets.screen_fade_sprite)[0];
  EXPECT_EQ(fade.alpha, 250);
  EXPECT_EQ(fade.width, 1024) << "stretched over the screen";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(screen_effects.screen_fade_alpha, 0);
  EXPECT_FALSE(Drawn(interface_assets.screen_fade_sprite));

  // The exit fade darkens by 3 a frame and then ends the run.
  screen_effects.exit_fade_state = kExitFadeRunning;
  int frames = 0;
  while (frame_loop.exit_flag != kExitLeave && frames < 100) Frame(), ++frames;
  EXPECT_EQ(frames, 85);
  EXPECT_EQ(screen_effects.exit_fade_state, kExitFadeDone);
}

TEST_F(ScreenEffectsTest, ALeaveAskedForInTheFrameIsNotTurnedIntoARespawn) {
  LoadDemo("town.scn");
  Hero().life = 0;
  frame_loop.exit_flag = kExitLeave;  // e.g. the window's close request of this frame
  UpdateScreenFades();
  EXPECT_EQ(frame_loop.exit_flag, kExitLeave);
}

TEST_F(ScreenEffectsTest, TheLoadGameRowRespawnsOnceTheButtonIsLetGo) {
  LoadDemo("dungeon.scn");
  frame_loop.exit_flag = kExitReleaseWait;
  input_mouse_button_event(1, true);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(frame_loop.exit_flag, kExitReleaseWait);
  EXPECT_EQ(screen_effects.teleport_state, 0);
  input_mouse_button_event(1, false);
  Frame();
  EXPECT_EQ(screen_effects.teleport_state, 1) << "the respawn began";
  EXPECT_EQ(frame_loop.exit_flag, kExitNone);
}

TEST_F(ScreenEffectsTest, AClipDarkensByItsPointAndShowsItsBars) {
  LoadDemo("town.scn");
  ClipPathPoint point{};
  point.shadow_spd = -100.0f;
  camera_clips.CameraClips.FindOrAdd("flight").path_points.Add() = point;
  scene_settings.start_clip = "flight";
  screen_effects.clip_playing = 1;
  screen_effects.clip_fade_alpha = 255.0f;
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(screen_effects.clip_fade_alpha, 155.0f);
  EXPECT_EQ(DrawsOf(interface_assets.clip_fade_sprite)[0].alpha, 155);
  const std::vector<SpriteDraw> bars = DrawsOf(interface_assets.clip_letterbox_sprite);
  ASSERT_EQ(bars.size(), 2u);
  const float rate = camera_clips.frame_spr_height_rate;
  EXPECT_EQ(bars[0].y, 0);
  EXPECT_EQ(bars[1].y, static_cast<int>(std::lround(768.0f - 768.0f / rate)));
  EXPECT_EQ(bars[1].mode, SpriteDrawMode::kOpaque);
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(screen_effects.clip_fade_alpha, 55.0f);
  DrawClipLetterbox();
  screen_flip();
  EXPECT_FLOAT_EQ(screen_effects.clip_fade_alpha, 0.0f);
  EXPECT_FALSE(Drawn(interface_assets.clip_fade_sprite));
}

TEST_F(ScreenEffectsTest, TheHeroArrivesAfterTheFlash) {
  struct Case {
    const char* name;
    int64_t kind;
    int frames;  // until the arrival
    bool sound;
  } cases[] = {{"respawn", 2, 85, true}, {"within the scene", 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDemo("dungeon.scn");
    hero_start.hero_start_yaw = 90.0f;
    hero_motion.hero_pitch = 20.0f;
    CreateLight3(number_pools.teleport_light_number, 0xFFFFFF, 0, 0, 0, 1);
    screen_effects.teleport_state = 1;
    scene_settings.arrival_kind = c.kind;
    int frames = 0;
    while (screen_effects.teleport_state != 0 && frames < 200) Frame(), ++frames;
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(scene_settings.arrival_kind, -1);
    EXPECT_EQ(hero_start.hero_turn_frames, 3);
    EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 90.0f);
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, 0.0f);
    EXPECT_EQ(IsLight(number_pools.teleport_light_number), 0);
    EXPECT_EQ(screen_effects.screen_fade_alpha, 250) << "black, and already clearing";
    bool arrived = false;
    const int64_t sound = resource_cache.LoadedSounds.Read("teleport_arive").sound;
    for (const SoundVoice& v : sounds_playing()) arrived |= v.sound == sound;
    EXPECT_EQ(arrived, c.sound);
  }
}

}  // namespace
