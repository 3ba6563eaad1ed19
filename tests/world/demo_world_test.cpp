// The demo location's interactive objects in runs of the frame loop, the location started as the
// program starts it: the dungeon's lever opens the vault door, its lift carries the hero, its mine
// blows on time, its supply crate breaks into debris and its barrel blows up near the hero; the
// town's gate lifts and its fountain is heard nearby; the race's barrier slides across the track.
// The hero is put where his control would have taken him, looks at the object and lets Space go;
// one run drives the droid by a scripted input instead, as --input does.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "actors/actor_inventory.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "game/frame_loop.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/clip_letterbox.h"
#include "model/clip_playback.h"
#include "model/defs/destruction_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/moving_objects.h"
#include "model/particles.h"
#include "model/pick_rays.h"
#include "model/placed_objects.h"
#include "model/player_control.h"
#include "model/resource_cache.h"
#include "model/ring_objects.h"
#include "model/sound_sources.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/input.h"
#include "platform/media/sounds.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "support/demo_hero.h"
#include "support/demo_start.h"
#include "support/game_test.h"
#include "world/debris_pieces.h"
#include "world/destruction.h"
#include "world/sound_sources.h"
#include "world/switching.h"

namespace {

class DemoWorldTest : public GameTest {
 protected:
  void Start(const std::string& scene) {
    StartHeadless();
    ASSERT_TRUE(StartDemoLocation(dir_.path(), scene));
    ASSERT_TRUE(LoggedLine("Error count : 0"));
    Run(5);  // past the frames that put the hero at his start
  }

  static void Run(int passes) {
    for (int i = 0; i < passes; ++i) RunFramePass();
  }
  // Passes of the program's own loop: each one is a pass of the platform, so the input script's
  // events come in on their passes.
  static void Play(int passes) {
    for (int i = 0; i < passes; ++i) {
      platform_begin_pass();
      RunFramePass();
    }
  }
  // Loads an input script whose pass numbers count from the next pass.
  void Script(const std::vector<std::string>& lines) {
    const int64_t now = platform_pass();
    std::string text;
    for (const std::string& line : lines) {
      const size_t blank = line.find(' ');
      text += std::to_string(now + ParseInteger(line.substr(0, blank))) + line.substr(blank) + "\n";
    }
    WriteFile("drive.input", text);
    std::string error;
    ASSERT_EQ(input_load_script(dir_ / "drive.input", error), 1) << error;
  }
  static ActiveObject& Object(const std::string& name) {
    return *active_objects.ActiveObjects.Find(name);
  }
  static MovingObject& Moving(const std::string& name) {
    return *moving_objects.MovingObjects.Find(std::to_string(Object(name).entity));
  }
  static Actor& Hero() { return *actors.Actors.Find(actors.hero_actor_name); }
  // The hero looks at the object: it is what the pick rays hit from now on.
  static void LookAt(const std::string& name) { LookAtEntity(Object(name).entity); }
  static int64_t SoundOf(const std::string& name) {
    return resource_cache.LoadedSounds.Read(name).sound;
  }
  static bool Playing(const std::string& name) {
    const int64_t sound = SoundOf(name);
    for (const SoundVoice& v : sounds_playing())
      if (v.sound == sound && sound != 0) return true;
    return false;
  }
  // Whether the positional source of that sound (of that object, when one is named) sounds.
  static bool SourcePlaying(const std::string& sound, const std::string& object = "") {
    List<SoundSource>& all = sound_sources.SoundSources;
    for (all.Reset(); const SoundSource* s = all.Next();)
      if (s->sound.rfind(sound + " #", 0) == 0 && (object.empty() || s->object == object) &&
          Playing(s->sound))
        return true;
    return false;
  }
  static float EntityHeight(int64_t e) {
    return kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kEntity, e))
        .position.y;
  }
  static int64_t Effects(int64_t frames, float x, float z) {
    int64_t n = 0;
    Map<ParticleEffect>& all = particles.ParticleEffects;
    for (all.Reset(); const ParticleEffect* e = all.Next();)
      n += e->frames_left <= frames && e->frames_left > frames - 10 &&
           std::fabs(e->position[0] - x) < 1 && std::fabs(e->position[2] - z) < 1;
    return n;
  }
};

// The lever's link is written before the door's line: it links all the same.
TEST_F(DemoWorldTest, TheDungeonLeverOpensTheVaultDoorAndClosesItAgain) {
  Start("dungeon.scn");
  const int64_t door = Object("vault_door").entity;
  EXPECT_NEAR(EntityHeight(door), 15.0f, 1e-3);
  PlaceHero(-3.5f, 1.8f, -5);
  LookAt("vault_switch");
  Run(1);
  EXPECT_EQ(active_objects.target_object_name, "vault_switch");
  EXPECT_EQ(active_objects.target_object_act, "set_link_objects_state");
  EXPECT_EQ(active_objects.target_object_usable, 1);

  ReleaseSpace();
  EXPECT_TRUE(Playing("switch_click"));
  EXPECT_TRUE(Playing("door_open"));
  Run(10);
  EXPECT_TRUE(SourcePlaying("door_move", "vault_door")) << "heard while it moves";
  EXPECT_GT(EntityHeight(door), 16.0f);
  int passes = 10;
  while (Moving("vault_door").active == 1 && passes < 500) {
    Run(1);
    ++passes;
  }
  EXPECT_LT(passes, 150);
  EXPECT_NEAR(EntityHeight(door), 15.0f + 32.0f, 0.5f) << "at its end, and it stops there";
  EXPECT_EQ(Object("vault_door").state, 1);
  Run(10);
  EXPECT_NEAR(EntityHeight(door), 15.0f + 32.0f, 0.5f);
  EXPECT_FALSE(SourcePlaying("door_move", "vault_door"));
  EXPECT_TRUE(Playing("door_stop"));

  ReleaseSpace();  // the lever back: the door comes down
  Run(200);
  EXPECT_NEAR(EntityHeight(door), 15.0f, 0.5f);
  EXPECT_EQ(Object("vault_door").state, 0);
}

// The hero stands on the lift's near end, looks down at it with the mouse and uses it.
TEST_F(DemoWorldTest, TheDungeonLiftCarriesTheHero) {
  Start("dungeon.scn");
  const int64_t lift = Object("vault_lift").entity;
  PlaceHero(4, 1.6f, -6.9f);  // just stepped on from the south
  input_mouse_move_event(0, 400);
  Run(14);  // two passes of the pick rays
  ASSERT_EQ(active_objects.target_object_name, "vault_lift");
  EXPECT_EQ(active_objects.target_object_act, "move_obj");
  ReleaseSpace();
  Run(20);
  HeroMotionState& h = hero_motion;
  EXPECT_EQ(h.hero_attached_to_object, 1);
  EXPECT_NEAR(h.hero_anchor_y, EntityHeight(lift) + 16.0f, 0.31f);
  EXPECT_NEAR(h.hero_anchor_x, 40.0f, 1e-3);
  EXPECT_TRUE(SourcePlaying("lift_hum"));
  Run(150);
  EXPECT_EQ(h.hero_attached_to_object, 0) << "let go at the top";
  EXPECT_NEAR(EntityHeight(lift), 1.5f + 40.0f, 0.31f);
  EXPECT_FALSE(SourcePlaying("lift_hum"));
}

// Up with Space on the lift, down with the lever over its top edge: from the lift's top, looking
// down swings the view out over its edge, so the droid turns to the mast and uses the lever there,
// all by the mouse and the key.
TEST_F(DemoWorldTest, TheDungeonLiftTakesTheHeroUpAndItsLeverBringsHimDown) {
  Start("dungeon.scn");
  const int64_t lift = Object("vault_lift").entity;
  PlaceHero(4, 1.6f, -6.9f);
  input_mouse_move_event(0, 400);  // down at the lift
  Run(14);
  ASSERT_EQ(active_objects.target_object_name, "vault_lift");
  ReleaseSpace();
  Run(170);
  ASSERT_NEAR(EntityHeight(lift), 1.5f + 40.0f, 0.31f);
  ASSERT_EQ(hero_motion.hero_attached_to_object, 0);
  const float top = Hero().y;
  EXPECT_GT(top, 45.0f) << "he rode up";

  input_mouse_move_event(563, -400);  // to the east, level
  Run(14);
  ASSERT_EQ(active_objects.target_object_name, "vault_lift_lever_top");
  EXPECT_EQ(active_objects.target_object_usable, 1);
  ReleaseSpace();
  EXPECT_TRUE(Playing("switch_click"));
  Run(20);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 1) << "the lift takes him down";
  EXPECT_LT(Hero().y, top - 4.0f);
  Run(150);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 0);
  EXPECT_NEAR(EntityHeight(lift), 1.5f, 0.31f);
  EXPECT_EQ(Object("vault_lift").state, 0);
  EXPECT_NEAR(Hero().y, top - 40.0f, 2.0f) << "on the lift, at the floor";
}

// The lever on the mast's east face calls the lift down from the floor when it stands up there
// without the hero, and sends it up again.
TEST_F(DemoWorldTest, TheDungeonLiftsFloorLeverCallsItAndSendsIt) {
  Start("dungeon.scn");
  const int64_t lift = Object("vault_lift").entity;
  SetActiveObjectState("vault_lift", 1, 1);
  Run(150);
  ASSERT_NEAR(EntityHeight(lift), 1.5f + 40.0f, 0.31f);
  PlaceHero(6.6f, 0.8f, -8);
  input_mouse_move_event(-563, 0);  // to the west, at the mast
  for (const float height : {1.5f, 1.5f + 40.0f}) {
    Run(14);
    ASSERT_EQ(active_objects.target_object_name, "vault_lift_lever_floor");
    ReleaseSpace();
    Run(150);
    EXPECT_NEAR(EntityHeight(lift), height, 0.31f);
  }
}

// A lift that is switched on while the hero stands far from it rides without him.
TEST_F(DemoWorldTest, TheDungeonLiftLeavesAHeroWhoIsNotOnIt) {
  Start("dungeon.scn");
  const float x = Hero().x, z = Hero().z;
  SetActiveObjectState("vault_lift", 1, 1);
  Run(150);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 0);
  EXPECT_NEAR(EntityHeight(Object("vault_lift").entity), 1.5f + 40.0f, 0.31f) << "it rode up";
  EXPECT_NEAR(Hero().x, x, 1.0f);
  EXPECT_NEAR(Hero().z, z, 1.0f);
}

// The hero walks into the campfire, whose stones and logs have no body, and its heat burns him
// once a second, each time with one burst of sparks that is gone before the next; the campfire's
// own spark area keeps its other place.
TEST_F(DemoWorldTest, TheTownCampfireBurnsAHeroStandingInItWithOneSparkBurstAtATime) {
  Start("town.scn");
  const float life = Hero().life;
  PlaceHero(0.3f, 0.9f, 2.2f);  // south of the fire, facing north as at the start
  input_key_event(kKeyW, true);
  for (int frame = 0; frame < 60 && Hero().z > 4; ++frame) Run(1);
  input_key_event(kKeyW, false);
  Run(10);
  ASSERT_LT(std::abs(Hero().z), 8.0f) << "walked into the heat";
  size_t most = 0;
  std::set<int64_t> bursts;
  for (int frame = 0; frame < 240; ++frame) {
    Run(1);
    size_t now = 0;
    Map<ParticleEffect>& all = particles.ParticleEffects;
    for (all.Reset(); const ParticleEffect* e = all.Next();) {
      if (e->script != "sparks" || e->position[1] != 10.0f) continue;  // the heat's own bursts
      ++now;
      bursts.insert(e->emitter);
    }
    most = std::max(most, now);
  }
  EXPECT_EQ(most, 1u);
  EXPECT_EQ(bursts.size(), 4u) << "once every 60 frames";
  EXPECT_LT(Hero().life, life - 5) << "fire damage 2 a burst";
}

// The alarm goes off on its fuse in smoke and sparks, where the alarm box hangs.
TEST_F(DemoWorldTest, TheDungeonAlarmSmokesAtItsTime) {
  Start("dungeon.scn");  // five frames are gone
  ActiveObject& alarm = Object("vault_alarm");
  Run(594);
  EXPECT_GT(alarm.life, 0.0f);
  EXPECT_EQ(Effects(150, 0, -234), 0);
  Run(1);
  EXPECT_EQ(alarm.life, 0.0f);
  EXPECT_EQ(Effects(150, 0, -234), 2) << "smoke and sparks";
}

TEST_F(DemoWorldTest, TheDungeonMineBlowsInTheSixHundredthFrame) {
  Start("dungeon.scn");  // five frames are gone
  ActiveObject& mine = Object("vault_mine");
  Run(594);
  EXPECT_GT(mine.life, 0.0f);
  EXPECT_EQ(mine.fuse_countdown, 1);
  Run(1);
  EXPECT_EQ(mine.life, 0.0f);
  EXPECT_FALSE(IsEntity(mine.entity));
  EXPECT_EQ(Effects(150, -20, 140), 2) << "fire and smoke where it lay";
  EXPECT_TRUE(Playing("barrel_blast"));
}

TEST_F(DemoWorldTest, TheDungeonSupplyCrateBreaksIntoDebris) {
  Start("dungeon.scn");
  ActiveObject& crate = Object("vault_supply_crate");
  const int64_t e = crate.entity, light = crate.light;
  ASSERT_NE(light, 0);
  ASSERT_EQ(crate.linked_emitter, "crate_glint");
  const int64_t glint = particles.ParticleEffects.Read("crate_glint").emitter;
  ASSERT_TRUE(IsParticleEmitter(glint));
  Run(1);

  // What a shot that takes its last life does: the object dies, and its destruction type throws
  // the type's debris where it stood.
  const float x = EntityX(e), y = EntityY(e), z = EntityZ(e);
  const std::string group = destruction_types.DestructionTypes
                                .Read(object_types.ObjectTypes.Read(crate.object_type).destroy_type)
                                .pieces_group;
  crate.life = 0;
  DestroyActiveObject("vault_supply_crate");
  SpawnDebrisPieces(group, x, y, z, GetEntityAttribute(e, kAttributeScaleY));
  EXPECT_FALSE(IsEntity(e));
  EXPECT_FALSE(IsLight(light));
  EXPECT_FALSE(IsParticleEmitter(glint));
  EXPECT_EQ(crate.life, 0.0f);
  const int64_t pieces = ring_objects.DebrisEntities.Size();
  EXPECT_GE(pieces, 4);
  EXPECT_LE(pieces, 7);
  const int64_t first = *ring_objects.DebrisEntities.First();
  Run(30);
  EXPECT_TRUE(IsEntity(first));

  // More bursts push the oldest pieces out first; the list stays at thirty.
  std::vector<int64_t> order;
  for (ring_objects.DebrisEntities.Reset(); const int64_t* p = ring_objects.DebrisEntities.Next();)
    order.push_back(*p);
  while (ring_objects.DebrisEntities.Size() < 30 || IsEntity(first))
    SpawnDebrisPieces(group, x, y + 10, z, -1);
  EXPECT_EQ(ring_objects.DebrisEntities.Size(), 30);
  EXPECT_FALSE(IsEntity(first));
  for (size_t i = 1; i < order.size(); ++i)
    if (!IsEntity(order[i])) {
      EXPECT_FALSE(IsEntity(order[i - 1])) << "in order";
    }
}

TEST_F(DemoWorldTest, TheDungeonBarrelBlowsUpWhenTheHeroComesClose) {
  Start("dungeon.scn");
  ActiveObject& barrel = Object("vault_barrel");
  ASSERT_EQ(barrel.state, 1) << "armed by the scene";
  const float life = Hero().life;
  PlaceHero(10, 0.5f, 13);  // 30 units away: too far
  Run(3);
  EXPECT_GT(barrel.life, 0.0f);
  PlaceHero(10, 0.55f, 14);  // 20 units away
  Run(1);
  EXPECT_EQ(barrel.life, 0.0f);
  EXPECT_NEAR(Hero().life, life - 45.0f - 24.0f, 1.0f)
      << "60 damage at closeness 50, times 1.5, and the blast's own 60 x 50 % x 0.8";
  EXPECT_EQ(hero_motion.hero_lose_control_frames, engine_config.actor_exp_losecontrol_time);
  EXPECT_TRUE(Playing("barrel_blast"));
}

TEST_F(DemoWorldTest, TheTownGateLiftsAndTheFountainIsHeardNearby) {
  Start("town.scn");
  EXPECT_TRUE(SourcePlaying("fountain_splash"));
  const int64_t gate = Object("town_gate").entity;
  PlaceHero(2.2f, 1.8f, 27);
  LookAt("town_gate");
  Run(1);
  EXPECT_EQ(active_objects.target_object_act, "move_obj");
  ReleaseSpace();  // locked: it wants the gate key
  Run(static_cast<int>(engine_config.actor_obj_activate_delay) + 20);
  EXPECT_NEAR(EntityHeight(gate), 0.0f, 1e-3);
  AddActorInventoryItem("gate_key", 1, "");
  ReleaseSpace();
  Run(20);
  EXPECT_TRUE(SourcePlaying("door_move", "town_gate"));
  Run(200);
  EXPECT_EQ(Moving("town_gate").active, 0);
  EXPECT_NEAR(EntityHeight(gate), 30.0f, 0.35f);
  EXPECT_EQ(Object("town_gate").state, 1);

  PlaceHero(30, 1.8f, -30);  // far from the fountain
  Run(12);
  EXPECT_FALSE(SourcePlaying("fountain_splash"));
  PlaceHero(-8, 1.8f, 16);
  Run(12);
  EXPECT_TRUE(SourcePlaying("fountain_splash"));
}

TEST_F(DemoWorldTest, TheRaceBarrierSlidesAWhileAndWaitsAWhile) {
  Start("race.scn");  // switched on in the first frame
  MovingObject& barrier = Moving("track_barrier_1");
  EXPECT_EQ(barrier.active, 1);
  std::vector<float> x;
  for (int i = 0; i < 720; ++i) {
    Run(1);
    x.push_back(barrier.position[0]);
  }
  // Frames 6 ... 725: it runs until frame 241 switches it off and frame 482 on again.
  EXPECT_NE(x[100], x[200]);
  EXPECT_EQ(x[300], x[400]) << "waiting";
  EXPECT_NE(x[500], x[600]);
  float least = x[0], most = x[0];
  for (float v : x) least = std::min(least, v), most = std::max(most, v);
  EXPECT_NEAR(most - least, 86.6f, 0.6f) << "across the track and back";
}

// The droid driven by the keyboard and the mouse: a turn of the mouse toward the barrel and the
// forward key held. Near enough, the barrel blows up under him, hurting, throwing and spinning
// him; the mine keeps its own time in the same run.
TEST_F(DemoWorldTest, AScriptedDriveSetsOffTheBarrelAndTheMineBlowsOnTime) {
  Start("dungeon.scn");  // five frames are gone
  ActiveObject& barrel = Object("vault_barrel");
  ActiveObject& mine = Object("vault_mine");
  const int64_t barrel_entity = barrel.entity;
  const float life = Hero().life;
  Script({"1 mouse_move 935 0", "3 key_down W", "120 key_up W"});
  int passes = 0;
  while (barrel.life > 0.0f && passes < 200) {
    Play(1);
    ++passes;
  }
  ASSERT_EQ(barrel.life, 0.0f) << "the droid never came near the barrel";
  EXPECT_GT(passes, 20) << "it had to drive there first";
  const float x = Hero().x, z = Hero().z;
  EXPECT_LE(Distance3D(x, 0, z, 100, 0, 160), 25.0f) << "within the trigger's distance";
  EXPECT_FALSE(IsEntity(barrel_entity));
  EXPECT_TRUE(Playing("barrel_blast"));
  EXPECT_EQ(Effects(150, 100, 160), 2) << "fire and smoke where it stood";
  EXPECT_LT(Hero().life, life - 20.0f);
  EXPECT_GT(Hero().life, 0.0f);
  EXPECT_EQ(hero_motion.hero_lose_control_frames, engine_config.actor_exp_losecontrol_time);

  Play(594 - passes);
  EXPECT_GT(mine.life, 0.0f);
  EXPECT_EQ(mine.fuse_countdown, 1);
  Play(1);
  EXPECT_EQ(mine.life, 0.0f) << "in the six hundredth frame, whatever the droid did";
  EXPECT_FALSE(IsEntity(mine.entity));
}

// The editor's test clip on P: out of the dark, a clear sweep past the town square, dark again,
// and after about 250 frames the view is the hero's again, the hero where he stood.
TEST_F(DemoWorldTest, TheEditorsTestClipSweepsPastTheSquareAndHandsTheTownBack) {
  Start("town.scn");
  ASSERT_EQ(engine_config.edit_edit_able, 1);
  const float x = Hero().x, z = Hero().z;
  input_key_event(kKeyP, true);
  input_key_event(kKeyP, false);
  Run(1);
  ASSERT_EQ(clip_playback.clip_playing, 1);
  int frames = 1;
  float darkest_in_sweep = 0.0f;
  while (clip_playback.clip_playing == 1 && frames < 600) {
    Run(1);
    ++frames;
    if (frames > 40 && frames < 180)
      darkest_in_sweep = std::max(darkest_in_sweep, clip_letterbox.clip_fade_alpha);
  }
  EXPECT_GT(frames, 200);
  EXPECT_LT(frames, 300);
  EXPECT_EQ(darkest_in_sweep, 0.0f) << "the sweep is seen";
  EXPECT_GT(clip_letterbox.clip_fade_alpha, 200.0f) << "dark at its end";
  EXPECT_EQ(IsCamera(number_pools.clip_camera_number), 0);
  Run(5);
  EXPECT_NEAR(Hero().x, x, 1.0f);
  EXPECT_NEAR(Hero().z, z, 1.0f);
}

}  // namespace
