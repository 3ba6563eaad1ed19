// The screen effects as frames run them: the fade-in, the hero's death in each scene type, the
// exit fade, the release wait, and the arrival after a respawn or a teleport within the scene.
#include "model/screen_effects.h"

#include "core/number_pools.h"
#include "model/arrival.h"
#include "model/exit_request.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/resource_cache.h"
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
    for (; frames < 300 && arrival.teleport_state == kTeleportNone; ++frames) {
      Frame();
      if (frames == 0 && c.frames > 1) {
        EXPECT_EQ(DrawsOf(interface_assets.screen_fade_sprite)[0].alpha, 1);
      }
    }
    EXPECT_EQ(frames, c.frames > 0 ? c.frames : 300);
    if (c.frames < 0) continue;
    EXPECT_GT(Hero().life, 0.0f) << "restored by the respawn";
    EXPECT_EQ(exit_request.exit_flag, kExitNone);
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
  while (exit_request.exit_flag != kExitLeave && frames < 100) Frame(), ++frames;
  EXPECT_EQ(frames, 85);
  EXPECT_EQ(screen_effects.exit_fade_state, kExitFadeDone);
}

TEST_F(ScreenEffectsTest, ALeaveAskedForInTheFrameIsNotTurnedIntoARespawn) {
  LoadDemo("town.scn");
  Hero().life = 0;
  exit_request.exit_flag = kExitLeave;  // e.g. the window's close request of this frame
  UpdateScreenFades();
  EXPECT_EQ(exit_request.exit_flag, kExitLeave);
}

TEST_F(ScreenEffectsTest, TheLoadGameRowRespawnsOnceTheButtonIsLetGo) {
  LoadDemo("dungeon.scn");
  exit_request.exit_flag = kExitReleaseWait;
  input_mouse_button_event(1, true);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(exit_request.exit_flag, kExitReleaseWait);
  EXPECT_EQ(arrival.teleport_state, kTeleportNone);
  input_mouse_button_event(1, false);
  Frame();
  EXPECT_EQ(arrival.teleport_state, kTeleportUnderWay) << "the respawn began";
  EXPECT_EQ(exit_request.exit_flag, kExitNone);
}

TEST_F(ScreenEffectsTest, TheHeroArrivesAfterTheFlash) {
  struct Case {
    const char* name;
    int64_t kind;
    int frames;  // until the arrival
    bool sound;
  } cases[] = {{"respawn", kArrivalRespawn, 85, true},
               {"within the scene", kArrivalWithinScene, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDemo("dungeon.scn");
    hero_start.hero_start_yaw = 90.0f;
    hero_motion.hero_pitch = 20.0f;
    CreateLight3(number_pools.teleport_light_number, 0xFFFFFF, 0, 0, 0, 1);
    arrival.teleport_state = kTeleportUnderWay;
    arrival.arrival_kind = c.kind;
    int frames = 0;
    while (arrival.teleport_state != kTeleportNone && frames < 200) Frame(), ++frames;
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(arrival.arrival_kind, kArrivalNone);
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
