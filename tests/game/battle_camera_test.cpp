// The free battle camera on the keys and the screen edges, and in the demo's battles within the
// field's walls, starting behind the player's droids.
#include "game/battle_camera.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "defs/launch.h"
#include "game/frame_loop.h"
#include "hero_fixture.h"
#include "model/actors.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/scene_settings.h"
#include "support/demo_start.h"

namespace {

using BattleCameraTest = HeroTest;

// The battle camera flies along the main camera's heading: -yaw, east at yaw -90.
TEST_F(BattleCameraTest, TheBattleCameraFliesOnTheKeysAndTheScreenEdges) {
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
    hero_motion.hero_move_x = 50;  // last frame's movement is cleared
    hero_motion.hero_roll = 7;
    for (int k : c.keys) Hold(k);
    input_mouse_at_event(static_cast<int>(c.mouse_x), static_cast<int>(c.mouse_y));
    RunFramePass();
    // The actors' step later in the frame damps the speed of a camera that is not moving ahead.
    const float damped = c.state == 1 ? c.speed : c.speed * 0.975f;
    EXPECT_NEAR(hero_motion.hero_speed, damped, 1e-5);
    EXPECT_NEAR(hero_motion.hero_move_x, c.x, 1e-3);
    EXPECT_NEAR(hero_motion.hero_move_y, c.y, 1e-5);
    EXPECT_NEAR(hero_motion.hero_move_z, c.z, 1e-3);
    EXPECT_EQ(hero_motion.camera_yaw_whole, -90);
    EXPECT_EQ(hero_motion.hero_roll, 0.0f);
    EXPECT_EQ(hero_motion.hero_move_state, c.state);
    TearDown();
  }
}

TEST_F(BattleCameraTest, TheBattleCameraHoldsItsSpeedPitchAndAlt) {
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
  frame_loop.battle_camera_free = 0;
  hero_motion.hero_move_y = 9;
  UpdateBattleCamera();
  EXPECT_EQ(hero_motion.hero_move_y, 9.0f);
  EXPECT_EQ(frame_loop.battle_alt_held, 1);
}

// In each demo battle the camera flies back on S for 250 frames and then sinks on Q: it stops
// at the scene's limits (a frame's flight past them at most), inside the field's border walls and
// above the ground.
TEST_F(BattleCameraTest, TheDemoBattlesKeepTheCameraInsideTheirField) {
  const struct {
    const char* scene;
    float walls;  // the border walls' inner faces, file units from the middle
  } battles[] = {{"battle_small.scn", 23.65f}, {"battle_big.scn", 35.65f}};
  for (const auto& battle : battles) {
    SCOPED_TRACE(battle.scene);
    TearDown();
    SetUp();
    StartHeadless();
    for (const char* part : {"data", "resources"}) std::filesystem::remove_all(dir_ / part);
    ASSERT_TRUE(StartDemoLocation(dir_.path(), battle.scene));
    const SceneSettings& s = scene_settings;
    input_mouse_at_event(512, 300);
    const int64_t body = actors.Actors.Read(actors.hero_actor_name).phys_entity;
    auto inside = [&](const char* when) {
      SCOPED_TRACE(when);
      const float x = EntityX(body) / 10, y = EntityY(body) / 10, z = EntityZ(body) / 10;
      EXPECT_LT(std::fabs(x), battle.walls);
      EXPECT_LT(std::fabs(z), battle.walls);
      EXPECT_GT(y, 0.0f);
      return z;
    };
    Hold(kKeyS);
    for (int i = 0; i < 250; ++i) RunFramePass();
    EXPECT_LT(inside("S held"), s.camera_scene_limit_z_min + 0.5f) << "flew back to the limit";
    Let(kKeyS);
    Hold(kKeyQ);
    for (int i = 0; i < 250; ++i) RunFramePass();
    inside("then Q");
    Let(kKeyQ);
  }
}

// Each demo battle, started as the program starts, looks from behind the player's droids across
// the field: every droid lies ahead of the camera, the enemy's beyond the player's.
TEST_F(BattleCameraTest, TheDemoBattlesStartLookingAcrossTheFieldAtTheEnemy) {
  for (const char* scene : {"battle_small.scn", "battle_big.scn"}) {
    SCOPED_TRACE(scene);
    TearDown();
    SetUp();
    StartHeadless();
    for (const char* part : {"data", "resources"}) std::filesystem::remove_all(dir_ / part);
    SplitLaunchParameters(BuiltInLaunchParameters());  // as the program starts without one
    ASSERT_TRUE(StartDemoLocation(dir_.path(), scene));
    input_mouse_at_event(512, 300);
    for (int i = 0; i < 5; ++i) RunFramePass();
    const int64_t camera = number_pools.main_camera_number;
    // Yaw 0 looks along -z, 90 along -x.
    const float yaw = CameraYaw(camera) * 0.0174533f;
    const float ahead_x = -std::sin(yaw), ahead_z = -std::cos(yaw);
    float own_farthest = -1e9f, enemy_nearest = 1e9f;
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();) {
      if (u->droid_type == kCommanderType) continue;
      const float ahead = (EntityX(u->base_entity) - CameraX(camera)) * ahead_x +
                          (EntityZ(u->base_entity) - CameraZ(camera)) * ahead_z;
      EXPECT_GT(ahead, 0.0f) << u->droid_type << " of team " << static_cast<int>(u->team);
      if (u->team == 1) own_farthest = std::max(own_farthest, ahead);
      if (u->team == 2) enemy_nearest = std::min(enemy_nearest, ahead);
    }
    ASSERT_GT(own_farthest, -1e9f) << "the player's droids";
    ASSERT_LT(enemy_nearest, 1e9f) << "the enemy's droids";
    EXPECT_LT(own_farthest, enemy_nearest) << "the enemy beyond the player's droids";
  }
}

}  // namespace
