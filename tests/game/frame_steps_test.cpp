// The frame's own steps: the start clip, the pick rays, the culling of far objects, the
// low-frame-rate guard, and the exit flag's respawn.
#include <memory>

#include "actors/actors.h"
#include "core/number_pools.h"
#include "loop_fixture.h"
#include "model/arrival.h"
#include "model/clip_letterbox.h"
#include "model/clip_playback.h"
#include "model/defs/actor_types.h"
#include "model/defs/camera_clips.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/exit_request.h"
#include "model/hero_actions.h"
#include "model/hud.h"
#include "model/pick_rays.h"
#include "model/race_values.h"
#include "model/screen_effects.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"

namespace {

using FrameStepsTest = LoopTest;

// The hero of the scene, of a type of its own.
Actor& MakeHero(const std::string& type_name, const ActorType& type) {
  // FindOrAdd followed by assignment stores a copy of the given type under the name. Calling it
  // again with the same name overwrites the stored type, which the second half of the pick-ray
  // test relies on.
  actor_types.ActorTypes.FindOrAdd(type_name) = type;
  actors.hero_actor_name = kHeroActorName;
  CreateActor(kHeroActorName, type_name, "player", 0, 0, 0, 0, 0, 0);
  // Returns the record that CreateActor made under kHeroActorName; FindOrAdd would add an empty
  // one if none existed.
  return actors.Actors.FindOrAdd(kHeroActorName);
}

// An entity with a static body, registered as a placed object of the type.
void PlaceBox(int64_t entity, const std::string& type, float x, float y, float z) {
  // Mesh 1, a cube of size 10, is made again on each call; every box shares it.
  CreateCube(1, 10);
  CreateEntity2(entity, MeshID(1), 0, x, y, z);
  CreateEntityBody2(entity, kBodyStatic, 0);
  const float scale = world_values.world_scale;
  // The entity stands at world coordinates but is registered in scene units, divided by the world
  // scale. With a scale of 10, a z of -50 is registered as -5.
  RegisterPlacedObject(type, entity, x / scale, y / scale, z / scale, 0, 0, 0, 1, 1, 1, 1);
}

// A delay of 1 starts the clip in the first pass and runs down to 0. A delay of 2 only drops to 1.
// A delay of 0 never starts the clip. A clip that is missing, or has no path points, does not
// play, although its delay is still used up.
TEST_F(FrameStepsTest, TheStartClipBeginsWhenItsDelayRunsOut) {
  struct Case {
    int64_t delay;
    const char* clip;
    bool plays;
    int64_t delay_after;
  } cases[] = {
      {1, "intro", true, 0},    {2, "intro", false, 1},     {0, "intro", false, 0},
      {1, "missing", false, 0}, {1, "no_points", false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // One path point at (10, 20, 30) that holds for 40 frames; "no_points" is registered with no
    // points at all.
    ClipPathPoint point{};
    point.cam_position = {10, 20, 30};
    point.stay_on_point = 40;
    CameraClip& intro = camera_clips.CameraClips.FindOrAdd("intro");
    intro.path_points.Add() = point;
    camera_clips.CameraClips.FindOrAdd("no_points");
    clip_playback.start_clip = c.clip;
    clip_playback.start_clip_delay = c.delay;
    RunFramePass();
    SCOPED_TRACE(std::string(c.clip) + " after " + std::to_string(c.delay));
    EXPECT_EQ(clip_playback.clip_playing, c.plays ? 1 : 0);
    EXPECT_EQ(IsCamera(number_pools.clip_camera_number), c.plays ? 1 : 0);
    EXPECT_EQ(clip_playback.start_clip_delay, c.delay_after);
    if (c.plays) {
      // The clip camera starts at the first point's position, so its z is 30.
      EXPECT_EQ(CameraZ(number_pools.clip_camera_number), 30.0f);
      // A hold of 40 minus the first frame gives 39.
      EXPECT_EQ(clip_playback.clip_state.hold, 39) << "the flight's first frame holds already";
      // The letterbox fade begins fully opaque, at 255.
      EXPECT_EQ(clip_letterbox.clip_fade_alpha, 255.0f);
    }
    TearDown();
  }
}

TEST_F(FrameStepsTest, PickRaysRunEverySeventhPassAndKeepTheirResultsBetween) {
  ActorType type{};
  type.pick_distance = 100;
  // A non-zero pitch factor is needed for any ray to be cast, as the last part of the test shows
  // with 0.
  type.pick_ang_kf = 15;
  MakeHero("hero_droid", type);
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  engine_config.carry_object_take_dist = 80;
  object_types.ObjectTypes.FindOrAdd("crate").phys_type = 2;
  // Straight ahead (heading 0 looks toward -z), within reach of the catcher.
  PlaceBox(5, "crate", 0, 0, -50);
  Turret& turret = turrets.Turrets.FindOrAdd("gun");
  // The turret's base is the crate's entity, so the aim ray that hits entity 5 marks it as the
  // aimed turret.
  turret.base_entity = 5;
  turret.life = 10;

  RunFramePass();
  EXPECT_EQ(pick_rays.pick_hit_entity, 5);
  EXPECT_EQ(pick_rays.pick_entity, 5);
  EXPECT_EQ(pick_rays.catch_target_valid, 1);
  EXPECT_EQ(pick_rays.catch_target_entity, 5);
  EXPECT_EQ(pick_rays.picked_object_type, "crate");
  EXPECT_EQ(pick_rays.aim_ray_entity, 5);
  EXPECT_EQ(pick_rays.aimed_turret_entity, 5);
  EXPECT_EQ(pick_rays.aimed_turret_timer, 34) << "35, less this pass";
  EXPECT_EQ(hud.crosshair_timer, 149) << "150, less the HUD's countdown of this pass";

  // The crate is freed after the first pass. Passes 2 to 7 cast no rays and keep the stale result,
  // entity 5. The eighth pass, seven after the first, casts again and finds nothing.
  FreeEntity(5);
  for (int pass = 2; pass <= 7; ++pass) {
    RunFramePass();
    ASSERT_EQ(pick_rays.pick_entity, 5) << "pass " << pass;
  }
  RunFramePass();
  // -1 means no entity was hit, and the picked type name falls back to empty.
  EXPECT_EQ(pick_rays.pick_hit_entity, -1);
  EXPECT_EQ(pick_rays.pick_entity, -1);
  EXPECT_EQ(pick_rays.catch_target_valid, 0);
  EXPECT_EQ(pick_rays.picked_object_type, "");

  // A type without the pitch factor casts no rays: nothing is hit, whatever stands ahead.
  SetUp();
  // The same type is reused with only the pitch factor cleared, and MakeHero overwrites the stored
  // "hero_droid".
  type.pick_ang_kf = 0;
  MakeHero("hero_droid", type);
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  PlaceBox(5, "crate", 0, 0, -50);
  RunFramePass();
  EXPECT_EQ(pick_rays.pick_entity, -1);
  EXPECT_EQ(pick_rays.aim_ray_entity, -1);
}

TEST_F(FrameStepsTest, FarObjectsAreHiddenAndNearOnesShownUnlessKeptHidden) {
  struct Object {
    int64_t entity;
    float z;
    int8_t hide, nolimit, hidden_by_act;
    bool hidden_before, hidden_after;
  } objects[] = {
      {1, -50, 0, 0, 0, true, false},   // near: shown again
      {2, -500, 0, 0, 0, false, true},  // far: hidden
      {3, -500, 0, 1, 0, true, false},  // far, but never hidden by distance
      {4, -50, 1, 0, 0, true, true},    // near, but its type is never shown
      {5, -50, 0, 0, 1, true, true},    // near, hidden by an act
  };
  // With the hero at z 0 and a show radius of 100, boxes at z -50 are in range and boxes at z -500
  // are out of range.
  engine_config.entity_show_radius = 100;
  Actor& hero = MakeHero("human", ActorType{});
  hero.z = 0;
  for (const Object& o : objects) {
    const std::string type = "t" + std::to_string(o.entity);
    ObjectType& t = object_types.ObjectTypes.FindOrAdd(type);
    t.hide = o.hide;
    t.show_obj_nolimit = o.nolimit;
    PlaceBox(o.entity, type, 0, 0, o.z);
    AddPlacedObject(type, o.entity, 0, 0, o.z / 10, 0, 0, 0, 1, 1, 1, 1);
    HidePlacedObject(o.entity, o.hidden_by_act);
    // Each row starts in the state the pass must change, or in the hidden state the pass must
    // keep, so an unchanged entity is detected.
    HideEntity(o.entity, o.hidden_before ? 1 : 0);
  }
  RunFramePass();
  for (const Object& o : objects)
    EXPECT_EQ(kengine::engine_model().entities.at(o.entity).hidden, o.hidden_after) << o.entity;

  // Static geometry replaces the culling: nothing is touched.
  engine_config.stat_geometry_use = 1;
  // Entity 2 is far away but made visible. With static geometry on, the pass leaves it visible, so
  // no culling took place.
  HideEntity(2, 0);
  RunFramePass();
  EXPECT_FALSE(kengine::engine_model().entities.at(2).hidden);
}

TEST_F(FrameStepsTest, TheLowFrameRateGuardWaitsAHundredFramesThenCountsSlowOnes) {
  // The headless frame rate is 60: a limit of 100 makes every frame slow.
  engine_config.quite_low_fps_rate = 100;
  engine_config.quite_low_fps_time = 5;
  // SetUp resets the configuration, so the limits are set again inside the loop; the values set
  // before the loop are overwritten.
  for (int64_t check : {0, 1}) {
    SetUp();
    engine_config.quite_low_fps_rate = 100;
    engine_config.quite_low_fps_time = 5;
    engine_config.quite_low_fps_check = check;
    int pass = 0;
    // The 300-pass cap ends the loop when the guard never sets the exit flag, as with check 0.
    while (exit_request.exit_flag != 1 && pass < 300) {
      ++pass;
      RunFramePass();
    }
    if (check == 1) {
      EXPECT_EQ(pass, 105) << "warm-up to 100, then the sixth slow frame in a row";
      EXPECT_TRUE(Logged("!!! Too low FPS ! Program aborted!"));
    } else {
      // With the check off, all 300 slow passes run and the exit flag stays 0.
      EXPECT_EQ(exit_request.exit_flag, 0);
    }
    TearDown();
  }
}

TEST_F(FrameStepsTest, TheFrameRateMinimumFollowsTheEngineAfterTheWarmUp) {
  float& engine_average = kengine::engine_model().fps_average;
  engine_average = 41.6f;
  for (int pass = 0; pass < 10; ++pass) RunFramePass();
  // 99999 stands for no recorded minimum. FrameRateMinimum then rounds the average, so 41.6 is
  // reported as 42.
  EXPECT_EQ(frame_loop.fps_min, 99999) << "no minimum within the warm-up";
  EXPECT_EQ(FrameRateMinimum(), 42) << "a short run reports its average";

  engine_average = 12;  // a dip within the warm-up is not taken
  RunFramePass();
  engine_average = 50;
  while (frame_loop.fps_min_warmup > 0) RunFramePass();
  RunFramePass();
  EXPECT_EQ(frame_loop.fps_min, 50);
  engine_average = 30;
  RunFramePass();
  engine_average = 55;
  RunFramePass();
  // The dip to 30 lowers the minimum, and the later 55 does not raise it again, while the average
  // follows the engine's latest value.
  EXPECT_EQ(frame_loop.fps_min, 30);
  EXPECT_EQ(FrameRateMinimum(), 30);
  EXPECT_EQ(frame_loop.fps_average, 55);
}

TEST_F(FrameStepsTest, TheExitFlagEndsInARespawnOrBackAtZeroInEverySceneType) {
  struct Case {
    int64_t scene_type;
    int64_t exit_flag;
    bool button_held;
    int64_t exit_flag_after;
    // An exit flag of 2 respawns in scene types 3 and 4. A flag of 3 in type 5 waits for the mouse
    // button to be released. Types 0, 1 and 2 never respawn.
    bool respawned;
  } cases[] = {
      {3, 2, false, 0, true},
      {4, 2, true, 0, true},
      {5, 3, false, 0, true},  // released: the release wait makes it 2, the respawn follows
      {5, 3, true, 3, false},  // still held
      // No respawn in these types: the wait and the death are let go, and Escape works again.
      {0, 3, false, 0, false},
      {0, 2, false, 0, false},
      {1, 3, false, 0, false},
      {1, 3, true, 3, false},
      {2, 2, false, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    world_values.scene_type = c.scene_type;
    MakeHero("hero_droid", ActorType{});
    exit_request.exit_flag = c.exit_flag;
    // Holding mouse button 1 through the pass keeps a flag of 3 waiting for the release.
    if (c.button_held) input_mouse_button_event(1, true);
    RunFramePass();
    SCOPED_TRACE("scene type " + std::to_string(c.scene_type) + ", exit flag " +
                 std::to_string(c.exit_flag));
    EXPECT_EQ(exit_request.exit_flag, c.exit_flag_after);
    // A respawn starts a teleport, of the respawn arrival kind, with its light; without a respawn
    // all three stay at none.
    EXPECT_EQ(arrival.teleport_state, c.respawned ? kTeleportUnderWay : kTeleportNone);
    EXPECT_EQ(arrival.arrival_kind, c.respawned ? kArrivalRespawn : kArrivalNone);
    EXPECT_EQ(IsLight(number_pools.teleport_light_number), c.respawned ? 1 : 0);
    TearDown();
  }
}

TEST_F(FrameStepsTest, ARespawnRestoresTheTypesLifeAndInARaceTheWholeRace) {
  engine_config.race_after_resurect_delay = 90;
  for (int64_t scene_type : {4, 5}) {
    SetUp();
    // SetUp resets the configuration, so the resurrect delay is set again for each scene type.
    engine_config.race_after_resurect_delay = 90;
    world_values.scene_type = scene_type;
    ActorType type{};
    type.life_max = 80;
    // The hero is dead, at life 0, with a max_health level of 50. The respawn restores the type's
    // 80 without that level, unlike the first start, where the level is added.
    MakeHero("flyer", type).life = 0;
    enhancements.EnhancementLevels.FindOrAdd("max_health").value = 50;
    RaceValues& race = race_values;
    race.race_laps_done = 2;
    race.race_finished = 1;
    race.race_point_total = 3;
    race.race_point_last = 3;
    race.race_point_next = 1;
    race.RaceCheckpoints[3].passed = 1;
    race_values.race_clock = 500;
    exit_request.exit_flag = 2;
    RunFramePass();
    SCOPED_TRACE("scene type " + std::to_string(scene_type));
    EXPECT_EQ(actors.Actors.FindOrAdd(kHeroActorName).life, 80.0f) << "without the bonus";
    // Only scene type 4 resets the laps, the finish flag, the last point, the checkpoints and the
    // clock, and it sets the pre-start countdown to the configured delay of 90. Type 5 leaves all
    // of these as they were.
    const bool race_reset = scene_type == 4;
    EXPECT_EQ(race.race_laps_done, race_reset ? 0 : 2);
    EXPECT_EQ(race.race_finished, race_reset ? 0 : 1);
    EXPECT_EQ(race.race_point_last, race_reset ? 0 : 3);
    EXPECT_EQ(race.RaceCheckpoints[3].passed, race_reset ? 0 : 1);
    EXPECT_EQ(race.race_prestart_countdown, race_reset ? 90 : 0);
    EXPECT_EQ(race_values.race_clock, race_reset ? 0 : 500);
    TearDown();
  }
}

}  // namespace
