// Mouse look, the battle scenes' look and the free battle camera.
#include "game/player_control.h"

#include <vector>

#include "hero_fixture.h"
#include "model/data_model.h"
#include "model/editor.h"
#include "model/frame_loop.h"
#include "model/screen_effects.h"
#include "model/town_windows.h"

namespace {

using PlayerControlTest = HeroTest;

// Six cases run from pitch 5 and yaw 20 under a move of (10, 4). Each mouse unit counts 0.15 times
// the hero type's factor, so 10 units take 1.5 off the yaw and 4 units take 0.6 off the pitch.
TEST_F(PlayerControlTest, MouseLookTurnsTheViewByTheSceneTypeAndTheHeroType) {
  struct Case {
    const char* what;
    int64_t scene_type;
    int8_t pitch_locked;
    float turn_factor;
    bool editor_open;
    float pitch, yaw, turn_x;  // after a move of (10, 4) from pitch 5, yaw 20
  } cases[] = {
      // 0.15 per mouse unit, times the hero type's factor.
      {"town", kSceneTown, 0, 1.0f, false, 5 - 0.6f, 20 - 1.5f, 10},
      {"dungeon, slower turning type", kSceneDungeon, 0, 0.5f, false, 5 - 0.3f, 20 - 0.75f, 10},
      {"race: the keys turn", kSceneRace, 0, 1.0f, false, 5 - 0.6f, 20, 10},
      {"pitch held level", kSceneTown, 1, 1.0f, false, 0, 20 - 1.5f, 10},
      {"battle: only the right button looks", kSceneSmallBattle, 0, 1.0f, false, 5, 20, 0},
      {"the editor's menu is open", kSceneTown, 0, 1.0f, true, 5, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp and TearDown per case give each case a fresh fixture.
    SetUp();
    world_values.scene_type = c.scene_type;
    hero_values.hero_pitch_locked = c.pitch_locked;
    hero_values.hero_turn_factor = c.turn_factor;
    editor.editor_active = c.editor_open ? 1 : 0;
    hero_motion.hero_pitch = 5;
    hero_motion.hero_yaw = 20;
    // 99 marks whether the look wrote the turn: it becomes the move's 10, or 0 when the look is
    // off.
    hero_motion.mouse_turn_x = 99;
    input_mouse_move_event(10, 4);
    Read();
    UpdateMouseLook();
    // The race keeps its yaw for the keys but still takes the pitch from the mouse.
    UpdateBattleLook();
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, c.pitch);
    EXPECT_FLOAT_EQ(hero_motion.hero_yaw, c.yaw);
    EXPECT_FLOAT_EQ(hero_motion.mouse_turn_x, c.turn_x);
    TearDown();
  }
}

TEST_F(PlayerControlTest, InABattleTheViewTurnsWhileTheRightButtonIsHeld) {
  world_values.scene_type = kSceneBigBattle;
  hero_values.hero_pitch_locked = 1;
  hero_motion.hero_pitch = -30;
  input_mouse_button_event(2, true);
  input_mouse_move_event(-20, 8);
  RunFramePass();
  // Yaw 3 is a move of -20 at 0.15 per unit from 0. The locked pitch is set level from -30, not
  // just left alone.
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 3.0f);
  EXPECT_FLOAT_EQ(hero_motion.hero_pitch, 0.0f) << "a level pitch holds in battle look too";
  input_mouse_button_event(2, false);
  input_mouse_move_event(-20, 8);
  // With the button released, the second move leaves the yaw at 3.
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 3.0f);
}

TEST_F(PlayerControlTest, TheWorldControlGateStopsTheLookButNotTheTownWindowKeys) {
  MakeHero(kSceneTown);
  hero_motion.hero_yaw = 10;
  town_windows.current_window = kTownWindowDiary;
  input_mouse_move_event(30, 0);
  Tap(0x3B);  // F1 turns to the jeep panel
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 10.0f);
  EXPECT_EQ(town_windows.current_window, kTownWindowJeepInfo);
  // Clearing the window opens the gate, so 30 units now turn the yaw by 4.5.
  town_windows.current_window.clear();
  input_mouse_move_event(30, 0);
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw, 10.0f - 4.5f);
}

// The battle camera flies along the main camera's heading: -yaw, east at yaw -90.
TEST_F(PlayerControlTest, TheBattleCameraFliesOnTheKeysAndTheScreenEdges) {
  // Each row is one pass from speed 1.0, with the camera at yaw -90, so ahead is +x and left of
  // the heading is -z. With both speed factors at 1, each held key or screen edge adds 0.3 to the
  // speed and moves by the speed it reaches. W then the top edge gives 1.3, then 1.6, for 2.9 in
  // all. E and Q move up or down by 0.3 and leave the speed at 1.0.
  struct Case {
    const char* what;
    std::vector<int> keys;
    float mouse_x, mouse_y;
    float speed;    // from 1.0
    float x, y, z;  // this frame's movement
    int64_t state;
  } cases[] = {
      {"W", {kKeyW}, 400, 300, 1.3f, 1.3f, 0, 0, 1},
      {"W at the top edge: twice", {kKeyW}, 400, 2, 1.6f, 1.3f + 1.6f, 0, 0, 1},
      {"S", {kKeyS}, 400, 300, 1.3f, -1.3f, 0, 0, 1},
      {"the bottom edge", {}, 400, 596, 1.3f, -1.3f, 0, 0, 1},
      {"A: left of the heading", {kKeyA}, 400, 300, 1.3f, 0, 0, -1.3f, 2},
      {"the right edge", {}, 796, 300, 1.3f, 0, 0, 1.3f, 2},
      {"W and D: the last sets the state", {kKeyW, kKeyD}, 400, 300, 1.6f, 1.3f, 0, 1.6f, 2},
      {"E rises", {kKeyE}, 400, 300, 1.0f, 0, 0.3f, 0, 1},
      {"Q sinks", {kKeyQ}, 400, 300, 1.0f, 0, -0.3f, 0, 1},
      // Outside the window the pointer reads -1: no edge takes it.
      {"the pointer outside the window", {}, -1, -1, 1.0f, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    world_values.scene_type = kSceneSmallBattle;
    engine_config.actor_cam_speed_up_kf = 1;
    engine_config.actor_cam_speed_down_kf = 1;
    TurnCamera(-90);
    hero_motion.hero_speed = 1.0f;
    // 50 and 7 stand for an earlier frame's values; the pass must set the movement anew and bring
    // the roll back to 0.
    hero_motion.hero_move_x = 50;  // last frame's movement is cleared
    hero_motion.hero_roll = 7;
    for (int k : c.keys) Hold(k);
    // 400, 300 is the middle of the 800 x 600 screen, while 2, 596 and 796 lie near its edges.
    input_mouse_at_event(static_cast<int>(c.mouse_x), static_cast<int>(c.mouse_y));
    RunFramePass();
    // The actors' step later in the frame damps the speed of a camera that is not moving ahead.
    const float damped = c.state == 1 ? c.speed : c.speed * 0.975f;
    EXPECT_NEAR(hero_motion.hero_speed, damped, 1e-5);
    EXPECT_NEAR(hero_motion.hero_move_x, c.x, 1e-3);
    EXPECT_NEAR(hero_motion.hero_move_y, c.y, 1e-5);
    EXPECT_NEAR(hero_motion.hero_move_z, c.z, 1e-3);
    // The -90 given to TurnCamera comes back as the whole-number heading.
    EXPECT_EQ(hero_motion.camera_yaw_whole, -90);
    EXPECT_EQ(hero_motion.hero_roll, 0.0f);
    // State 1 is ahead, back, up or down, state 2 is sideways, and state 0 is no movement.
    EXPECT_EQ(hero_motion.hero_move_state, c.state);
    TearDown();
  }
}

// The pitch of -75 is held to the limit of 60. The speed of 13.9 plus 0.3 * 2 would pass 14, so it
// stops at the hero_speed_limit of 14 that the fixture sets. The rise is 0.3 times the speed-up
// factor plus the climb add: 0.6 + 0.2 = 0.8.
TEST_F(PlayerControlTest, TheBattleCameraHoldsItsSpeedPitchAndAlt) {
  world_values.scene_type = kSceneSmallBattle;
  engine_config.actor_cam_max_angle_x = 60;
  hero_motion.hero_pitch = -75;
  hero_motion.hero_speed = 13.9f;
  hero_motion.sprint_climb_add = 0.2f;
  engine_config.actor_cam_speed_up_kf = 2;
  Hold(kKeyD);
  Hold(kKeyE);
  Hold(kRightAlt);
  input_mouse_at_event(400, 300);
  RunFramePass();
  EXPECT_FLOAT_EQ(hero_motion.hero_pitch, -60.0f);
  EXPECT_FLOAT_EQ(hero_motion.hero_speed, 14.0f) << "held at the speed limit";
  EXPECT_FLOAT_EQ(hero_motion.hero_move_y, 0.3f * 2 + 0.2f);
  EXPECT_EQ(hero_motion.hero_move_state, 1) << "the last key held sets the state";
  EXPECT_EQ(frame_loop.battle_alt_held, 1);

  // The command panel may take the camera: nothing moves, Alt is not read.
  Let(kRightAlt);
  // With the camera not free, the step leaves the movement and the Alt flag as they were.
  frame_loop.battle_camera_free = 0;
  hero_motion.hero_move_y = 9;
  UpdateBattleCamera();
  EXPECT_EQ(hero_motion.hero_move_y, 9.0f);
  EXPECT_EQ(frame_loop.battle_alt_held, 1);
}

}  // namespace
