// The townspeople's routines: a walker goes round its path point after point, turning toward each
// next point a step a frame and now and then stopping for a special animation; one standing plays
// its animation with pauses; the ground under a walker is followed.
#include "actors/townspeople_walk.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "actors_fixture.h"
#include "model/defs/npc_types.h"
#include "model/engine_config.h"
#include "model/townspeople.h"
#include "platform/engine/internal.h"

namespace {

class TownspeopleWalkTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    // The body mesh's skeleton, with the animations "Walk" and "Idle".
    std::filesystem::copy_file(
        std::string(KESTROV_SOURCE_DIR) + "/tests/platform/engine/fixtures/fixture_box.skeleton",
        dir_ / "res/fixture_box.skeleton");
    Add3DArchive("res", 0);
    actors.NpcGroundRays.Create(5);
    NpcScript& walk = npc_types.NpcScripts.FindOrAdd("walk");
    walk.type = "Path_Move";
    walk.main_anim = "Walk";
    walk.key_point_act_if = "none";
    NpcScript& idle = npc_types.NpcScripts.FindOrAdd("stand");
    idle.type = "idle";
    idle.main_anim = "Idle";
    idle.anim_pause_act = "delay,time_rnd,0,5";
  }

  // A townsperson of the fixture box (it has "Walk" and "Idle"), placed as the scene places one:
  // walking to point 1, in step 0. The path is in world units.
  static Npc& Person(const std::string& name, const std::string& script,
                     const std::vector<NpcPathPoint>& path, float speed = 1, float turn = 10) {
    NpcType& type = npc_types.NpcTypes.FindOrAdd(name);
    type.script_def = script;
    for (const NpcPathPoint& p : path) type.path.Append() = p;
    type.move_speed = speed;
    type.rotate_speed = turn;
    static int64_t number = 600;
    const int64_t e = ++number;
    LoadMesh(e, "body.mesh");
    CreateEntity(e, MeshID(e), 0);
    if (!path.empty()) MoveEntity2(e, path[0].x, path[0].y, path[0].z, kSpaceWorld);
    Npc& npc = townspeople.Npcs.FindOrAdd(name);
    npc.entity = e;
    npc.path_index = 1;
    npc.script = script;
    return npc;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateTownspeopleWalk();
  }
  static const kengine::AnimationState& Animation(const Npc& npc, const std::string& name) {
    for (const kengine::AnimationState& a : Model().entities.at(npc.entity).animations)
      if (a.name == name) return a;
    static const kengine::AnimationState none;
    return none;
  }
  static float X(const Npc& npc) { return EntityX(npc.entity); }
  static float Z(const Npc& npc) { return EntityZ(npc.entity); }
};

TEST_F(TownspeopleWalkTest, TurnNpcStepTurnsTheShorterWayAndSettlesOnTheTarget) {
  struct Case {
    float heading, target;
    int8_t dir;
    float after;
    int64_t reached;
  } cases[] = {
      {358, 20, 1, 3, 0},     // past 360 it comes round to 3
      {10, 350, -1, 5, 0},    // 15 degrees across the seam are left: no jump
      {88, 90, 1, 90, 1},     // within a step: on the target
      {540, 180, 0, 180, 1},  // a placing's heading of 540 is 180
      {0, 0, 0, 0, 1},
  };
  Npc& npc = Person("Turner", "walk", {{0, 0, 0}}, 1, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    npc.heading = c.heading;
    npc.target_heading = c.target;
    npc.turn_dir = c.dir;
    EXPECT_EQ(TurnNpcStep("Turner"), c.reached);
    EXPECT_NEAR(npc.heading, c.after, 1e-4);
    EXPECT_NEAR(EntityYaw(npc.entity) < 0 ? EntityYaw(npc.entity) + 360 : EntityYaw(npc.entity),
                std::fmod(c.after, 360.0f), 1e-3);
  }
  EXPECT_EQ(TurnNpcStep("nobody"), 0);
}

TEST_F(TownspeopleWalkTest, AWalkerGoesRoundItsPathTurningTowardEachNextPoint) {
  engine_config.npc_kp_check_delay = 0;
  Npc& npc = Person("Walker", "walk", {{0, 0, 0}, {40, 0, 0}, {40, 0, 40}}, 2, 15);
  Frames(1);
  EXPECT_EQ(npc.step, 1) << "the walk animation started";
  EXPECT_EQ(npc.action, "Walk");
  std::vector<int64_t> points{npc.path_index};
  std::vector<float> headings;
  for (int frame = 0; frame < 400 && points.size() < 5; ++frame) {
    Frames(1);
    if (npc.path_index != points.back()) {
      points.push_back(npc.path_index);
      EXPECT_EQ(npc.step, 4) << "it turns before it walks on";
      headings.push_back(npc.target_heading);
    }
  }
  EXPECT_EQ(points, (std::vector<int64_t>{1, 2, 0, 1, 2}));
  // Toward +z the model's yaw is 180, toward -x and -z (back to the start) 45, toward +x 270.
  ASSERT_GE(headings.size(), 3u);
  EXPECT_EQ(headings[0], 180.0f);
  EXPECT_EQ(headings[1], 45.0f);
  EXPECT_EQ(headings[2], 270.0f);
  // Turning takes frames at 15 degrees each, without a jump.
  Frames(1);
  EXPECT_EQ(npc.step, 4);
}

TEST_F(TownspeopleWalkTest, AtAPointTheSpecialActionPlaysForItsFramesThenTheWalkGoesOn) {
  engine_config.npc_kp_check_delay = 3;
  NpcScript& walk = npc_types.NpcScripts.FindOrAdd("walk");
  walk.key_point_act_if = "random,100";
  walk.key_point_act_list.Append() = "look,Look,9";
  walk.key_point_act_list.Append() = "rest,Idle,12";
  Npc& npc = Person("Walker", "walk", {{0, 0, 0}, {10, 0, 0}}, 1);
  int frames_to_point = 0;
  while (npc.step != 8 && frames_to_point < 100) {
    Frames(1);
    ++frames_to_point;
  }
  ASSERT_EQ(npc.step, 8);
  EXPECT_EQ(npc.action, "Idle") << "the last entry of the list";
  EXPECT_EQ(npc.delay, 12);
  const float x = X(npc);
  Frames(1);
  EXPECT_TRUE(Animation(npc, "Idle").playing) << "from the next frame on";
  Frames(11);
  EXPECT_EQ(npc.step, 8) << "12 frames, then one more to see it run out";
  EXPECT_EQ(X(npc), x) << "it stands";
  Frames(1);
  EXPECT_EQ(npc.step, 4);
  EXPECT_EQ(npc.path_index, 0);
  EXPECT_EQ(npc.action, "Walk");
  EXPECT_EQ(npc.key_point_countdown, 3);
}

TEST_F(TownspeopleWalkTest, NoArrivalIsSeenWhileTheCheckDelayRuns) {
  engine_config.npc_kp_check_delay = 30;
  Npc& npc = Person("Walker", "walk", {{0, 0, 0}, {5, 0, 0}}, 1);
  Frames(29);
  EXPECT_EQ(npc.path_index, 1);
  EXPECT_NEAR(X(npc), 5, 1.0f) << "about the point, passing it to and fro";
  Frames(2);
  EXPECT_EQ(npc.step, 4);
  EXPECT_EQ(npc.path_index, 0);
}

TEST_F(TownspeopleWalkTest, AOnePointPathKeepsItsPointAndNoPathStandsStill) {
  engine_config.npc_kp_check_delay = 0;
  Npc& one = Person("One", "walk", {{0, 0, 0}}, 1);
  MoveEntity2(one.entity, 10, 0, 0, kSpaceWorld);
  Npc& none = Person("None", "walk", {}, 1);
  Frames(20);
  EXPECT_NEAR(X(one), 0, 1.0f) << "walked to its one point";
  EXPECT_EQ(one.path_index, 0);
  EXPECT_EQ(X(none), 0.0f);
  EXPECT_EQ(none.step, 1);
}

TEST_F(TownspeopleWalkTest, OneStandingPausesAfterEachRunOfItsAnimation) {
  Npc& npc = Person("Stander", "stand", {{0, 0, 0}});
  Frames(1);
  EXPECT_EQ(npc.step, 1);
  EXPECT_EQ(Animation(npc, "Idle").flags, 1) << "idle scripts loop";
  kengine::AdvanceAnimations(2.5f);  // the 2 s animation runs out
  Frames(1);
  EXPECT_EQ(npc.step, 7);
  EXPECT_EQ(npc.delay, 5) << "0 ... 0 at random, plus 5";
  Frames(6);
  EXPECT_EQ(npc.step, 0);
  Frames(1);
  EXPECT_EQ(npc.step, 1) << "the animation again";
}

TEST_F(TownspeopleWalkTest, AMissingAnimationIsLoggedOnceAndThePersonGoesOn) {
  npc_types.NpcScripts.FindOrAdd("walk").main_anim = "dance";
  engine_config.npc_kp_check_delay = 0;
  Npc& npc = Person("Dancer", "walk", {{0, 0, 0}, {20, 0, 0}}, 1);
  Frames(5);
  EXPECT_EQ(npc.step, 1);
  EXPECT_GT(X(npc), 0.0f);
  int logged = 0;
  for (const std::string& line : LogLines())
    logged += line.rfind("! Can't start animation dance, in npc Dancer !", 0) == 0;
  EXPECT_EQ(logged, 1);
}

TEST_F(TownspeopleWalkTest, AWalkerFollowsTheGroundOnlyNearItsHeight) {
  engine_config.npc_kp_check_delay = 0;
  // A floor whose top is at y 3 around the first 30 units of the path.
  const int64_t floor = 650;
  CreateCube(floor, 1.0f);
  CreateEntity(floor, MeshID(floor), 0);
  ScaleEntity(floor, 60.0f, 2.0f, 20.0f);
  MoveEntity2(floor, 0, 2, 0, kSpaceWorld);
  CreateEntityBody3(floor, kBodyStatic, 0, 0.3f, 0.7f);
  npc_types.NpcTypes.FindOrAdd("Climber").smart_terrain = 1;
  Npc& npc = Person("Climber", "walk", {{0, 0, 0}, {100, 0, 0}}, 1);
  Frames(5);
  EXPECT_NEAR(EntityY(npc.entity), 3, 1e-3) << "the mean of the rays within 5 of its height";
  // A step up of more than 5 is not followed.
  MoveEntity2(floor, 0, 10, 0, kSpaceWorld);
  MoveEntity2(npc.entity, X(npc), 3, 0, kSpaceWorld);
  Frames(2);
  EXPECT_NEAR(EntityY(npc.entity), 3, 1e-3);
}

}  // namespace
