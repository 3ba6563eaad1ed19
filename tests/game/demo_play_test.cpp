// The demo location played with a script of keys and mouse, the way --input plays it: each scene
// after the game start, pass after pass of the frame loop. The hero control writes the movement
// that the actor update applies, turns the view within the scene's pitch limit, jumps, flies the
// race after its countdown, fires and throws grenades. A grenade at the hero's feet shakes the
// camera while the other actors keep moving; a fast crash throws the race flyer off the contact.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/vec3.h"
#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/arrival.h"
#include "model/clip_playback.h"
#include "model/collisions.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/exit_request.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
#include "model/hud.h"
#include "model/live_grenades.h"
#include "model/particles.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace {

// Where the race script leaves the flyer after 800 passes (x, z in world units); the program's
// run of the script saves the same point.
constexpr float kRaceFlightEnd[2] = {396.5f, 259.8f};

class DemoPlayTest : public DemoLocationTest {
 protected:
  void SetUp() override {
    DemoLocationTest::SetUp();
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);  // the main camera
  }
  // The game starts in the scene; the script's frames count the passes from here on.
  void Start(const std::string& scene, const std::string& script) {
    world_values.scene_name = scene;
    StartFirstGame();
    WriteFile("play.input", script);
    std::string error;
    ASSERT_EQ(input_load_script(dir_ / "play.input", error), 1) << error;
    ASSERT_EQ(platform_pass(), 0);
  }
  // One pass of the frame loop, as the program runs it.
  static void Pass() {
    platform_begin_pass();
    RunFramePass();
  }
  static Actor& Hero() { return *actors.Actors.Find(kHeroActorName); }
  static Actor& ActorOf(const std::string& name) { return *actors.Actors.Find(name); }
  static bool Touches(int64_t entity) {
    List<ContactPair>& pairs = collisions.ContactPairs;
    for (pairs.Reset(); const ContactPair* p = pairs.Next();)
      if (p->first_entity == entity || p->second_entity == entity) return true;
    return false;
  }
};

// Holding W, the walker's speed grows by 0.2 a frame up to the demo's limit of 2, and each frame
// asks to be moved by it straight ahead: the view's heading at the start is 0, toward -z.
TEST_F(DemoPlayTest, HoldingWInTheTownWalksStraightAheadAtTheGrowingSpeed) {
  Start("town.scn", "2 key_down W\n32 key_up W\n");
  Pass();
  EXPECT_EQ(hero_motion.hero_move_code, 0);
  float asked = 0, computed = 0;
  for (int pass = 2; pass <= 31; ++pass) {
    Pass();
    const float speed = std::min(0.2f * static_cast<float>(pass - 1), 2.0f);
    ASSERT_NEAR(hero_motion.hero_speed, speed, 1e-4) << "pass " << pass;
    ASSERT_EQ(hero_motion.hero_move_code, 1);
    EXPECT_NEAR(hero_motion.hero_move_x, 0.0f, 1e-4);
    asked += -hero_motion.hero_move_z;
    computed += speed;
  }
  // 0.2 + 0.4 + ... + 2.0, then 2 a frame: 11 + 20 x 2 world units straight ahead.
  EXPECT_NEAR(asked, computed, 1e-3);
  EXPECT_NEAR(asked, 51.0f, 1e-3);
  Pass();
  EXPECT_EQ(hero_motion.hero_move_code, 0) << "let go: the walker asks for nothing more";
  EXPECT_EQ(hero_motion.hero_move_z, 0.0f);
}

// The mouse pitches the view without bound; each scene's steering holds it at its limit: the
// walker's own 75 degrees, the droid's 80 of the engine configuration.
TEST_F(DemoPlayTest, TheMousePitchesTheViewUpToTheScenesLimit) {
  struct Case {
    const char* scene;
    float limit;
  } cases[] = {{"town.scn", 75}, {"dungeon.scn", 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Start(c.scene, "2 mouse_move 40 1000\n4 mouse_move 0 -3000\n");
    const float yaw = hero_motion.hero_yaw;
    Pass();
    Pass();
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, -c.limit);
    EXPECT_FLOAT_EQ(hero_motion.hero_yaw, yaw - 40 * 0.15f);
    Pass();
    Pass();
    EXPECT_FLOAT_EQ(hero_motion.hero_pitch, c.limit);
    TearDown();
    SetUp();
  }
}

TEST_F(DemoPlayTest, CapsLockStartsAJumpOfTheHeroTypesLength) {
  Start("town.scn",
        "2 key_down Caps Lock\n3 key_up Caps Lock\n5 key_down Caps Lock\n"
        "6 key_up Caps Lock\n");
  for (int pass = 1; pass <= 3; ++pass) Pass();
  const int64_t jump_time = actor_types.ActorTypes.Find("human")->jump_time;
  ASSERT_GT(jump_time, 0);
  // The actor update of the same frame has already spent one frame of each.
  EXPECT_EQ(hero_motion.hero_jump_strength, jump_time - 1);
  EXPECT_EQ(hero_motion.hero_jump_frames, 2 * jump_time - 1);
}

// The flyer waits for the countdown, then W drives it along its view and A turns it by its type's
// turn speed; the four gates are the race's checkpoints in their order.
TEST_F(DemoPlayTest, TheRaceFlyerStartsAfterTheCountdownThroughItsGates) {
  Start("race.scn", "100 key_down W\n900 key_down A\n910 key_up A\n");
  ASSERT_EQ(race_values.race_point_total, 4);
  for (int64_t i = 1; i <= 4; ++i) EXPECT_EQ(race_values.RaceCheckpoints[i].passed, 0);
  EXPECT_FLOAT_EQ(race_values.RaceCheckpoints[1].position[0], 38.97f);
  EXPECT_FLOAT_EQ(race_values.RaceCheckpoints[2].position[2], 38.97f);
  EXPECT_EQ(engine_config.race_lap_max_def, 2);

  int pass = 0;
  while (race_values.race_countdown != 0 && pass < 1000) {
    Pass();
    ++pass;
    ASSERT_EQ(hero_motion.hero_move_code, 0) << "the flyer waits for the start, pass " << pass;
  }
  // The start delay, then 3, 2, 1 stand 61 passes each; 0 comes in the pass the delay ends.
  EXPECT_EQ(pass, 180 + 3 * 61);
  Pass();
  EXPECT_EQ(hero_motion.hero_move_code, 1);
  EXPECT_NEAR(hero_motion.hero_speed, 0.2f, 1e-5);
  const float yaw = hero_motion.hero_yaw;
  while (platform_pass() < 910) Pass();
  EXPECT_FLOAT_EQ(hero_motion.hero_yaw,
                  yaw + 10 * actor_types.ActorTypes.Find("race_flyer_1")->turn_speed);
  EXPECT_EQ(race_values.race_finished, 0);
}

// The race opens with its fly-over: the countdown's first number shows only after the flight
// has handed the view back to the flyer.
TEST_F(DemoPlayTest, TheRaceCountdownWaitsForTheOpeningFlyOverToEnd) {
  Start("race.scn", "");
  int pass = 0, clip_start = 0, clip_end = 0;
  while (race_values.race_countdown > 3 && pass < 2000) {
    Pass();
    ++pass;
    if (clip_playback.clip_playing == 1 && clip_start == 0) clip_start = pass;
    if (clip_playback.clip_playing == 0 && clip_start != 0 && clip_end == 0) clip_end = pass;
  }
  EXPECT_EQ(race_values.race_countdown, 3) << "the countdown started";
  EXPECT_GT(clip_start, 0) << "the fly-over played";
  EXPECT_GT(clip_end, 0) << "the fly-over ended before the countdown's first number, pass " << pass;
}

// The guard droid's first gun fires while the left button is held; G throws the grenades the
// saved game handed over, one per throw delay, the right button making them go off on impact.
TEST_F(DemoPlayTest, TheDungeonDroidFiresAndThrowsItsGrenades) {
  Start("dungeon.scn",
        "2 mouse_down 1\n20 mouse_up 1\n"
        "30 mouse_down 2\n30 key_down G\n31 key_up G\n32 mouse_up 2\n"
        "40 key_down G\n41 key_up G\n"
        "90 key_down G\n91 key_up G\n");
  GrenadeStock& stock = Hero().grenades.FindOrAdd("1");
  ASSERT_EQ(stock.grenade_type, "blast");
  const int64_t grenades = stock.count;
  ASSERT_GE(grenades, 2);
  for (int pass = 1; pass <= 19; ++pass) Pass();
  EXPECT_EQ(hud.crosshair_timer, 150 - 1) << "firing, less the HUD's countdown";
  while (platform_pass() < 91) Pass();
  EXPECT_EQ(Hero().grenades.FindOrAdd("1").count, grenades - 2) << "the G of pass 40 came too soon";
  ASSERT_EQ(live_grenades.LiveGrenades.Size(), 2);
  EXPECT_EQ(live_grenades.LiveGrenades.First()->timer_only, 0);
  EXPECT_EQ(live_grenades.LiveGrenades.Last()->timer_only, 1);
  for (live_grenades.LiveGrenades.Reset(); LiveGrenade* g = live_grenades.LiveGrenades.Next();) {
    const ActiveObject* object = active_objects.ActiveObjects.Find(g->active_object);
    ASSERT_NE(object, nullptr) << g->active_object;
    EXPECT_EQ(object->act_type, "grenade_fuse");
    EXPECT_TRUE(IsEntity(g->entity));
  }
}

// A scripted flight through the whole program's frame loop, physics on as the program runs it.
std::string FixtureScript(const std::string& name) {
  std::ifstream file(std::string(KESTROV_SOURCE_DIR) + "/tests/integration/fixtures/" + name);
  std::stringstream script;
  script << file.rdbuf();
  return script.str();
}

// The fight script of the program's tests, played with physics and collisions on as the program
// runs: two impact grenades and the laser kill the hall guard while the hero lives on.
TEST_F(DemoPlayTest, TheHeroKillsTheHallGuardWithItsLaserAndTwoGrenades) {
  Start("dungeon.scn", FixtureScript("dungeon_fight.input"));
  const Actor& guard = *actors.Actors.Find("hall_guard");
  const float full = guard.life;
  while (platform_pass() < 200) Pass();
  EXPECT_LT(guard.life, full - 10) << "the first grenade went off beside it";
  EXPECT_EQ(Hero().life, 150) << "unseen so far";
  while (platform_pass() < 1000 && guard.life > 0) Pass();
  EXPECT_EQ(guard.life, 0.0f);
  EXPECT_GT(Hero().life, 0.0f);
  EXPECT_EQ(Hero().grenades.FindOrAdd("1").count, 1);
}

// After a respawn the hero arrives at the start point with the two arrival sparks of its scene
// type, which the demo's particle scripts hold (a missing one was logged and showed nothing).
void ExpectArrivalSparksAfterRespawn(const std::vector<std::string>& scripts) {
  exit_request.exit_flag = kExitRespawn;
  RunFramePass();
  ASSERT_NE(arrival.arrival_kind, kArrivalNone) << "the respawn asks for an arrival";
  for (int pass = 0; pass < 600 && arrival.arrival_kind != kArrivalNone; ++pass) {
    platform_begin_pass();
    RunFramePass();
  }
  ASSERT_EQ(arrival.arrival_kind, kArrivalNone) << "the arrival came";
  std::vector<std::string> started;
  for (particles.ParticleEffects.Reset();
       const ParticleEffect* e = particles.ParticleEffects.Next();)
    if (e->script.rfind("teleport_arrive", 0) == 0) started.push_back(e->script);
  EXPECT_EQ(started, scripts);
}

TEST_F(DemoPlayTest, TheDungeonHeroArrivesAfterARespawnWithTheDemosSparks) {
  Start("dungeon.scn", "");
  ExpectArrivalSparksAfterRespawn({"teleport_arrive_1", "teleport_arrive_2"});
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The respawn turns the view back to the scene's start yaw (0 in the town): the picture follows,
// as the model and the camera on it face that way again.
TEST_F(DemoPlayTest, AfterARespawnThePictureFacesTheStartYaw) {
  Start("town.scn", "");
  for (int pass = 0; pass < 5; ++pass) Pass();
  hero_motion.hero_yaw = 120.0f;
  for (int pass = 0; pass < 5; ++pass) Pass();
  ASSERT_NEAR(EntityYaw(Hero().model_entity), 120.0f, 0.5f);
  exit_request.exit_flag = kExitRespawn;
  RunFramePass();
  for (int pass = 0; pass < 600 && arrival.arrival_kind != kArrivalNone; ++pass) Pass();
  ASSERT_EQ(arrival.arrival_kind, kArrivalNone);
  EXPECT_EQ(hero_motion.hero_yaw, 0.0f);
  EXPECT_NEAR(EntityYaw(Hero().model_entity), 0.0f, 0.5f);
  Pass();
  EXPECT_NEAR(EntityYaw(Hero().model_entity), 0.0f, 0.5f) << "and stays so";
}

// The dungeon's hero left alone where the hall guard walks its round: once killed, he comes back
// where he is not killed again at once, and lives.
TEST_F(DemoPlayTest, AHeroLeftAloneInTheDungeonIsNotKilledAgainAfterHisRespawn) {
  Start("dungeon.scn", "");
  int respawns = 0;
  for (int pass = 0; pass < 12000; ++pass) {
    const int64_t kind = arrival.arrival_kind;
    Pass();
    if (arrival.arrival_kind == kArrivalRespawn && kind != kArrivalRespawn) ++respawns;
  }
  EXPECT_LE(respawns, 1);
}

TEST_F(DemoPlayTest, TheRaceFlyerArrivesAfterARespawnWithTheDemosSparks) {
  Start("race.scn", "");
  ExpectArrivalSparksAfterRespawn({"teleport_arrive_1_1", "teleport_arrive_2_1"});
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The race script of the program's tests: the flyer passes the four gates in order, twice round,
// and the race is finished as it passes the first gate a third time. It then coasts out to where
// the program's run of the same script leaves it.
TEST_F(DemoPlayTest, AScriptedFlightPassesTheGatesInOrderAndFinishesTwoLaps) {
  Start("race.scn", FixtureScript("race_flight.input"));
  std::vector<int64_t> passed;
  int64_t finished_at = 0;
  while (platform_pass() < 800) {
    Pass();
    if (race_values.race_point_last != (passed.empty() ? 0 : passed.back()))
      passed.push_back(race_values.race_point_last);
    if (finished_at == 0 && race_values.race_finished != 0) finished_at = platform_pass();
  }
  EXPECT_EQ(passed, (std::vector<int64_t>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
  EXPECT_EQ(race_values.race_laps_done, 2);
  EXPECT_GT(finished_at, 363) << "not before the start";
  EXPECT_NEAR(Hero().x, kRaceFlightEnd[0], 0.5f);
  EXPECT_NEAR(Hero().z, kRaceFlightEnd[1], 0.5f);
}

// The hero looks down at its feet and lobs an impact grenade there. The blast hurts it and starts
// the camera quake: the camera (the figures the technical overlay shows) shakes up and down for the
// quake's frames, the amplitude falling by the demo's decay, and settles after it. Meanwhile the
// blast holds the hero out of control, yet the guard and the scout on their rounds never stop.
TEST_F(DemoPlayTest, AGrenadeBesideTheHeroShakesTheCameraWhileTheOthersKeepMoving) {
  Start("dungeon.scn",
        "150 mouse_move 0 400\n155 mouse_down 2\n155 key_down G\n156 key_up G\n157 mouse_up 2\n");
  const char* walkers[] = {"hall_guard", "west_scout"};
  const float full = Hero().life;
  while (platform_pass() < 400 && Hero().life == full) {
    ASSERT_EQ(actors_frame.quake_frames, 0.0f) << "no quake before the blast";
    Pass();
  }
  ASSERT_LT(Hero().life, full) << "the grenade went off beside the hero";
  // The length by the falloff, a fraction of a frame kept: the demo's 40 frames at the centre.
  const float frames = actors_frame.quake_frames;
  EXPECT_GT(frames, 5.0f) << "the quake started";
  EXPECT_LT(frames, 40.0f);
  EXPECT_NE(frames, std::floor(frames)) << "the length divides as a float";
  EXPECT_FLOAT_EQ(actors_frame.quake_strength, engine_config.actor_quake_rate);

  std::vector<float> heights;  // of the camera, each pass of the quake
  float strength = actors_frame.quake_strength;
  ASSERT_GE(hero_motion.hero_lose_control_frames, 1);
  for (int i = 0;
       i < 60 && (hero_motion.hero_lose_control_frames >= 1 || actors_frame.quake_frames > 1.0f);
       ++i) {
    std::vector<std::array<float, 2>> before;
    for (const char* name : walkers) before.push_back({ActorOf(name).x, ActorOf(name).z});
    const bool shaking = actors_frame.quake_frames > 1.0f;
    Pass();
    for (size_t w = 0; w < before.size(); ++w)
      EXPECT_NE(before[w], (std::array<float, 2>{ActorOf(walkers[w]).x, ActorOf(walkers[w]).z}))
          << walkers[w] << " stands still at pass " << platform_pass();
    if (!shaking) continue;
    EXPECT_LE(std::fabs(actors_frame.quake_offset_x), strength + 1e-3f);
    EXPECT_LE(std::fabs(actors_frame.quake_offset_y), strength + 1e-3f);
    strength = actors_frame.quake_strength;
    heights.push_back(CameraY(Hero().camera));
  }
  ASSERT_GE(heights.size(), 5u);
  EXPECT_NEAR(strength, engine_config.actor_quake_rate / std::pow(1.1f, heights.size()), 1e-3)
      << "the demo's decay of 1.1 a frame";
  int turns = 0;
  for (size_t i = 2; i < heights.size(); ++i)
    turns += (heights[i] - heights[i - 1]) * (heights[i - 1] - heights[i - 2]) < 0 ? 1 : 0;
  EXPECT_GE(turns, 3) << "the camera shakes up and down";
  // Over: no more offsets, and the camera rests.
  Pass();
  const float rest = CameraY(Hero().camera);
  EXPECT_EQ(actors_frame.quake_offset_y, 0.0f);
  Pass();
  EXPECT_FLOAT_EQ(CameraY(Hero().camera), rest);
}

// The demo's flyer has no collision body and flies through everything; given one, and a speed
// limit that lets it go faster than the push speed of 10, it crashes into the tower at the track's
// centre. The crash pushes it off the contact by its effective speed of this frame, which the
// actor update works out: the body flies on with the push, where a crash alone nearly stops it.
TEST_F(DemoPlayTest, AFastRaceCrashThrowsTheFlyerOffTheContact) {
  actor_types.ActorTypes.FindOrAdd("race_flyer_1").phys_body = "cylinder";
  // After the countdown D turns the flyer toward the tower; W then drives it.
  Start("race.scn", "364 key_down D\n372 key_up D\n372 key_down W\n");
  engine_config.actor_cam_speed_limit = 4;
  const float factor = actor_types.ActorTypes.Find("race_flyer_1")->speed_rate;
  ASSERT_GT(4 * factor, 10.0f);
  const int64_t body = Hero().phys_entity;
  while (platform_pass() < 600 && !(Touches(body) && actors_frame.hero_speed_effective > 10.0f)) {
    ASSERT_EQ(collisions.impulse_x, 0.0f) << "no push before the fast crash";
    Pass();
  }
  ASSERT_TRUE(Touches(body)) << "the flyer reached the tower";
  const Vec3 push = {collisions.impulse_x, collisions.impulse_y, collisions.impulse_z};
  ASSERT_GT(std::hypot(push[0], push[1], push[2]), 0.0f) << "pushed";
  const CollisionContact* contact = collisions.CollisionContacts.Find(std::to_string(body));
  ASSERT_NE(contact, nullptr);
  const Vec3 off = {EntityX(body) - contact->contact_point[0],
                    EntityY(body) - contact->contact_point[1],
                    EntityZ(body) - contact->contact_point[2]};
  EXPECT_GT(push[0] * off[0] + push[1] * off[1] + push[2] * off[2], 0.0f)
      << "the body went off the contact the way the push points";
  EXPECT_GT(GetEntityAttribute(body, kAttributeBodySpeed), 100.0f)
      << "the body's speed after the push";
}

}  // namespace
