// Moving objects and their programs: registration, starting and stopping, the restored states
// of a scene load, and each program kind stroke by stroke, with what follows a moving object.
#include "world/movement_programs.h"

#include <cmath>

#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/player_control.h"
#include "scene/particles.h"
#include "world/moving_objects.h"
#include "world/switching.h"
#include "world_fixture.h"

namespace {

class MovementProgramsTest : public WorldTest {
 protected:
  // An object "o" at x = 1 (10 world units) running the movements, its act type "a" moving it.
  int64_t Mover(const std::string& movements, const std::string& kind = "", Vec3 v = {},
                float speed = 0, float easing = 0) {
    if (!kind.empty()) Movement(movements, kind, v, speed, easing);
    Act("a").turn_on_act = "move," + movements;
    Act("a").turn_off_act = "move," + movements;
    ActiveType("mover", "a");
    return Place("mover,1,0,0,0,0,0,1,1,1,0,o");
  }
  // Frames until the object's programs all rest (at most `limit`).
  static int64_t FramesToRest(int64_t e, int64_t limit = 100000) {
    int64_t n = 0;
    while (Moving(e).active == 1 && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

struct StrokeCase {
  const char* name;
  Vec3 vector;
  float speed, easing;
  int64_t least_frames, most_frames;  // out to the far end, and the frame that finds it resting
  float last_step_most;               // how far the last step may pass the end
};

// The case by its name, in the test list and in failures.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeTest : public MovementProgramsTest, public ::testing::WithParamInterface<StrokeCase> {};

// A slide runs to the far end, switches its object on there and rests; started again it comes back
// and switches the object off. The value keeps the step that passed the end.
TEST_P(StrokeTest, AOneWaySlideArrivesAndRests) {
  const StrokeCase& c = GetParam();
  Sound("stop");
  Hero(10, 0, 0);
  Act("a").move_end_sound = "stop";
  const int64_t e = Mover("slide", "move_fix", c.vector, c.speed, c.easing);
  SetMovingObjectState(1, e);
  const int64_t frames = FramesToRest(e);
  EXPECT_GE(frames, c.least_frames);
  EXPECT_LE(frames, c.most_frames);
  MovingObject& m = Moving(e);
  EXPECT_EQ(m.move_state, kMoveRestEnd);
  EXPECT_EQ(m.move_direction, -1);
  EXPECT_EQ(Object("o").state, 1);
  EXPECT_EQ(TimesPlaying("stop"), 1);
  for (size_t i = 0; i < 3; ++i) {
    const float end = m.start_position[i] + c.vector[i] * 10;
    EXPECT_FALSE(std::isnan(m.position[i]));
    EXPECT_LE(std::fabs(m.position[i] - end), c.last_step_most) << "axis " << i;
  }
  if (c.vector == Vec3{}) return;  // its start is its far end
  SetMovingObjectState(1, e);
  FramesToRest(e);
  EXPECT_EQ(m.move_state, kMoveRestStart);
  EXPECT_EQ(Object("o").state, 0);
  EXPECT_NEAR(At(e).x, 10.0f, std::max(c.last_step_most, 0.01f) + c.speed);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, StrokeTest,
    ::testing::Values(
        // 30 units at 0.5 a frame: about 60 frames.
        StrokeCase{"up", {0, 3, 0}, 0.5f, 0, 61, 62, 0.5f},
        // Every axis must arrive, whichever way it runs.
        StrokeCase{"diagonal", {2, 0, -1}, 0.5f, 0, 45, 47, 0.5f},
        // Eased from 0.5 down to 0.1 at the end: slower, and the last step is short.
        StrokeCase{"eased", {0, 3, 0}, 0.5f, 0.004f, 110, 130, 0.15f},
        // An easing that would bring the step to nothing before the end still arrives.
        StrokeCase{"over-eased", {0, 3, 0}, 0.05f, 0.2f, 3000, 7000, 0.05f},
        // A slide of length 0 arrives at once, eased or not.
        StrokeCase{"nowhere", {0, 0, 0}, 0.5f, 0.1f, 2, 2, 0.5f}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST_F(MovementProgramsTest, ALoopRunsUntilAStopLetsItRestAtTheNextEnd) {
  const int64_t e = Mover("sway", "move_loop", {0, 0, 2}, 1.0f);
  SetMovingObjectState(1, e);
  Frames(70);  // out in 20, back, out again
  MovingObject& m = Moving(e);
  EXPECT_EQ(m.active, 1);
  EXPECT_EQ(m.move_state, kMoveRunning);
  EXPECT_EQ(m.move_direction, -1);
  SetMovingObjectState(0, e);
  EXPECT_EQ(m.move_state, kMoveStopping);
  const int64_t frames = FramesToRest(e);
  EXPECT_LE(frames, 21);
  EXPECT_EQ(m.move_state, kMoveRestStart) << "it was on its way back";
  EXPECT_NEAR(m.position[2], 0.0f, 1.0f);
  // Switched off, a loop freezes where it is.
  SetActiveObjectState("o", 1, 0);
  Frames(5);
  const float z = m.position[2];
  SetActiveObjectState("o", 0, 0);
  Frames(5);
  EXPECT_EQ(m.position[2], z);
  EXPECT_EQ(m.active, 0);
}

TEST_F(MovementProgramsTest, RotationsSwingAndRest) {
  struct Case {
    const char* kind;
    int64_t frames;        // to rest; 0 = never rests
    int64_t rotate_state;  // at rest
    int64_t object_state;
    float yaw;
  } cases[] = {{"rotate_fix", 60, kMoveRestEnd, 1, 90},
               {"rotate_loop_fix", 120, kMoveRestStart, 0, 0},
               {"rotate_loop", 0, kMoveRunning, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Fresh();
    const int64_t e = Mover("swing", c.kind, {0, 90, 0}, 1.5f);
    SetMovingObjectState(1, e);
    const int64_t frames = FramesToRest(e, 200);
    MovingObject& m = Moving(e);
    if (c.frames == 0) {
      EXPECT_EQ(frames, 200);
      EXPECT_EQ(m.active, 1);
      SetMovingObjectState(0, e);
      EXPECT_LE(FramesToRest(e, 200), 61);
      EXPECT_NE(m.rotate_state, kMoveRunning);
      continue;
    }
    EXPECT_NEAR(frames, c.frames, 1);
    EXPECT_EQ(m.rotate_state, c.rotate_state);
    EXPECT_EQ(Object("o").state, c.object_state);
    EXPECT_NEAR(FindPlacedObject(e)->rotation[1], c.yaw, 1.5f) << "the placed rotation follows";
  }
}

TEST_F(MovementProgramsTest, TurnsScalesAndWanderingsNeverRest) {
  // A turn adds its angles every frame until it is stopped.
  int64_t e = Mover("spin", "turn", {0, 2, 0}, 0);
  SetMovingObjectState(1, e);
  Frames(10);
  EXPECT_NEAR(EntityYaw(e), 20.0f, 1e-3);
  SetMovingObjectState(0, e);
  Frames(2);
  EXPECT_EQ(Moving(e).active, 0);
  EXPECT_NEAR(EntityYaw(e), 20.0f, 1e-3);

  // A scale pulse between the start scale and the start scale plus the range, with a loop beside it
  // that stops: the pulse keeps the object running.
  Fresh();
  Movement("pulse", "scale_loop", {1, 1, 1}, 0.25f);
  Movement("bob", "move_loop", {0, 1, 0}, 1.0f);
  e = Mover("pulse|bob");
  ASSERT_EQ(Moving(e).movements.Size(), 2);
  SetMovingObjectState(1, e);
  float least = 100, most = 0;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    least = std::min(least, Moving(e).scale[0]);
    most = std::max(most, Moving(e).scale[0]);
  }
  EXPECT_NEAR(least, 10.0f, 0.3f);
  EXPECT_NEAR(most, 11.0f, 0.3f);
  EXPECT_NE(Moving(e).position[1], 0.0f) << "both programs run in the same frames";
  SetMovingObjectState(0, e);
  Frames(30);
  EXPECT_EQ(Moving(e).active, 1);

  // A wandering stays near its start, drawing new targets as it reaches them.
  Fresh();
  e = Mover("wander", "move_rnd", {2, 0, 2}, 0.5f);
  SetMovingObjectState(1, e);
  const Vec3 first = Moving(e).random_target;
  Frames(300);
  EXPECT_NE(Moving(e).random_target, first);
  EXPECT_LE(std::fabs(Moving(e).position[0] - 10.0f), 20.5f);
  EXPECT_LE(std::fabs(Moving(e).position[2]), 20.5f);
  EXPECT_NEAR(At(e).x, Moving(e).position[0], 1e-4);

  // A random rotation turns toward its target by the speed on each axis.
  Fresh();
  e = Mover("look", "rotate_loop_rnd", {0, 30, 0}, 1.0f);
  SetMovingObjectState(1, e);
  Frames(200);
  EXPECT_LE(std::fabs(Moving(e).rotation[1]), 31.0f);
  EXPECT_EQ(Moving(e).active, 1);
}

// A lift carries the hero while it moves: the anchor is the object's point above the platform, and
// he is let go when it arrives.
TEST_F(MovementProgramsTest, ALiftCarriesTheHeroAndLetsHimGoOnArrival) {
  Sound("hum");
  Hero(10, 0, 0);
  Act("a").activate_act = "atach_actor_to_object";
  Act("a").move_sound = "hum";
  const int64_t e = Mover("ride", "move_fix", {0, 4, 0}, 1.0f);
  Object("o").point = {0, 1.6f, 0};
  const int64_t emitter = SpawnParticleEffect("any", "Spark", 0, 0, 0, -1, 0);
  Moving(e).emitters.Append() = {emitter, {0, 3, 0}};
  SetMovingObjectState(1, e);
  Frames(10);
  HeroMotionState& h = hero_motion;
  EXPECT_EQ(h.hero_attached_to_object, 1);
  EXPECT_NEAR(h.hero_anchor_x, 10.0f, 1e-4);
  EXPECT_NEAR(h.hero_anchor_y, 16.0f + 10.0f, 1e-3);
  EXPECT_NEAR(sound_sources.SoundSources.First()->position[1], 10.0f, 1e-3) << "its sound";
  const kengine::Vec3 at =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, emitter))
          .position;
  EXPECT_NEAR(at.y, 13.0f, 1e-3) << "its emitters";
  FramesToRest(e);
  EXPECT_EQ(h.hero_attached_to_object, 0);
  EXPECT_NEAR(h.hero_anchor_y, 16.0f + 39.0f, 1.1f);

  // A loop that stops lets its rider go as well.
  Fresh();
  Hero(10, 0, 0);
  Act("a").activate_act = "atach_actor_to_object";
  const int64_t loop = Mover("shuttle", "move_loop", {0, 2, 0}, 1.0f);
  SetMovingObjectState(1, loop);
  Frames(5);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 1);
  SetMovingObjectState(0, loop);
  FramesToRest(loop);
  EXPECT_EQ(hero_motion.hero_attached_to_object, 0);
}

// A lift takes the hero only when he stands on it (in its box, or on its top below his feet); a
// lift that another switch runs far away leaves him be, and its arrival lets nobody go.
TEST_F(MovementProgramsTest, ALiftTakesOnlyTheHeroWhoStandsOnIt) {
  struct Case {
    const char* name;
    float hero_y;
    float hero_x;
    bool carried;
  } cases[] = {
      {"far away", 0, 300, false}, {"on its top", 8, 10, true}, {"beside it", 8, 30, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Hero(c.hero_x, c.hero_y, 0).body_height = 2;  // the cube of 4 stands on its feet
    hero_motion.hero_anchor_x = -1;
    Act("a").activate_act = "atach_actor_to_object";
    Mover("ride", "move_fix", {0, 1, 0}, 0.5f);
    const int64_t e = Place("mover,1,0,0,0,0,0,1,1,1,1,lift");  // a cube of 10, top at 5, a body
    Object("lift").act_type = "a";
    SetMovingObjectState(1, e);
    Frames(1);
    EXPECT_EQ(hero_motion.hero_attached_to_object, c.carried ? 1 : 0);
    EXPECT_EQ(hero_motion.hero_anchor_x, c.carried ? 10.0f : -1.0f);
    hero_motion.hero_attached_to_object = 1;  // or another lift carries him
    FramesToRest(e);
    EXPECT_EQ(hero_motion.hero_attached_to_object, c.carried ? 0 : 1);
  }
}

TEST_F(MovementProgramsTest, StartingAndStoppingWithTheSwitchingSounds) {
  SwitchingSounds("a");
  PlaceHero(10, 0, 0);
  const int64_t e = Mover("slide", "move_fix", {0, 1, 0}, 1.0f);
  SetMovingObjectState(1, e);
  EXPECT_EQ(TimesPlaying("on"), 1);
  SetMovingObjectState(1, e);  // running: nothing
  Frames(3);
  SetMovingObjectState(0, e);  // a slide runs on to its end
  FramesToRest(e);
  EXPECT_EQ(Moving(e).move_state, kMoveRestEnd);
  EXPECT_EQ(TimesPlaying("on"), 1);
  moving_objects.MovingObjects.Find(std::to_string(e));  // the activation looks it up first
  SetMovingObjectState(1, -1);
  EXPECT_EQ(TimesPlaying("off"), 1);
  EXPECT_EQ(Moving(e).move_direction, -1) << "back to the start";
}

TEST_F(MovementProgramsTest, RestoredStatesPlaceTheObjectAtOnce) {
  Movement("slide", "move_fix", {0, 3, 0}, 0.5f);
  Movement("swing", "rotate_fix", {0, 90, 0}, 1.5f);
  Movement("loop", "move_loop", {0, 3, 0}, 0.5f);
  Movement("spin", "turn", {0, 2, 0}, 0);
  int n = 0;
  for (const char* movement : {"slide", "swing", "loop", "spin"}) {
    const std::string act = std::string("a_") + movement;
    Act(act).turn_on_act = std::string("move,") + movement;
    ActiveType(std::string("t_") + movement, act);
    Place("t_" + std::string(movement) + "," + std::to_string(++n) + ",0,0,0,0,0,1,1,1,0," +
          movement);
  }
  RestoreMovingObjectState("slide", 1, 1);
  MovingObject& slide = Moving(Object("slide").entity);
  EXPECT_EQ(slide.move_state, 1);
  EXPECT_EQ(slide.move_direction, -1);
  EXPECT_EQ(slide.position[1], 30.0f);
  EXPECT_EQ(At(Object("slide").entity).y, 30.0f);

  RestoreMovingObjectState("swing", 1, 1);
  EXPECT_EQ(Moving(Object("swing").entity).rotate_direction, -1);
  EXPECT_NEAR(EntityYaw(Object("swing").entity), 90.0f, 1e-3);

  Object("loop").state = 1;
  RestoreMovingObjectState("loop", 0, 0);
  EXPECT_EQ(Moving(Object("loop").entity).move_state, kMoveRunning);
  EXPECT_EQ(Moving(Object("loop").entity).active, 1);

  RestoreMovingObjectState("spin", 1, 1);
  EXPECT_EQ(Moving(Object("spin").entity).active, 0) << "the object is off";
  RestoreMovingObjectState("nobody", 1, 1);
}

// Names the programs cannot run are logged and left out, so an object never stays busy for good.
TEST_F(MovementProgramsTest, BrokenMovementNamesAreLoggedAndLeftOut) {
  Movement("fine", "move_fix", {0, 1, 0}, 1.0f);
  Movement("still", "move_fix", {0, 1, 0}, 0);
  Movement("odd", "wobble", {0, 1, 0}, 1.0f);
  const int64_t e = Mover("fine|missing|still|odd||");
  ASSERT_EQ(Items(Moving(e).movements), (std::vector<std::string>{"fine"}));
  Act("b").turn_on_act = "move";
  ActiveType("nothing", "b");
  const int64_t none = Place("nothing,0,0,0,0,0,0,1,1,1,0,n");
  EXPECT_EQ(Errors(), (Texts{"! Movement not configured : missing (mover) !",
                             "! Movement without speed : still (mover) !",
                             "! Unknown movement kind : odd,wobble (mover) !",
                             "! Moving object without movement : nothing !"}));
  SetMovingObjectState(1, none);
  Frames(1);
  EXPECT_EQ(Moving(none).active, 0) << "nothing to run: at rest at once";
  SetMovingObjectState(1, e);
  EXPECT_LE(FramesToRest(e, 1000), 12);
}

}  // namespace
