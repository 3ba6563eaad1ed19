// The demo location played with a script of keys and mouse, the way --input plays it: each scene
// after the game start, pass after pass of the frame loop. The hero control writes the movement
// that the actor update applies, turns the view within the scene's pitch limit, jumps, flies the
// race after its countdown, fires and throws grenades.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/arrival.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/exit_request.h"
#include "model/frame_loop.h"
#include "model/hero_actions.h"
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
constexpr float kRaceFlightEnd[2] = {399.0f, 254.6f};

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
  EXPECT_EQ(hero_actions.crosshair_timer, 150 - 1) << "firing, less the HUD's countdown";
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
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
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

TEST_F(DemoPlayTest, TheRaceFlyerArrivesAfterARespawnWithTheDemosSparks) {
  Start("race.scn", "");
  ExpectArrivalSparksAfterRespawn({"teleport_arrive_1_1", "teleport_arrive_2_1"});
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// The race script of the program's tests: the flyer passes the four gates in order, twice round,
// and the race is finished as it passes the first gate a third time. It then coasts out to where
// the program's run of the same script leaves it.
TEST_F(DemoPlayTest, AScriptedFlightPassesTheGatesInOrderAndFinishesTwoLaps) {
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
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

}  // namespace
