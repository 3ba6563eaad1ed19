// The demo location living, frame by frame as the program runs it headless, read back from the
// engine: the dungeon's guard walks its round, sees the hero, turns and attacks, never through a
// wall; the walker shot from behind turns on the hero; the town's three walkers go round their
// paths and stop at their points; every scene's view starts where and as its hero_position says;
// the same run gives the same positions frame by frame.
#include <cmath>
#include <string>
#include <vector>

#include "actors/firing.h"
#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/defs/npc_types.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/townspeople.h"
#include "platform/engine/math.h"
#include "world/switching.h"

namespace {

class DemoBehaviourTest : public DemoLocationTest {
 protected:
  void SetUp() override {
    DemoLocationTest::SetUp();
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);  // the main camera
  }
  static void Start(const std::string& scene) {
    world_values.scene_name = scene;
    StartFirstGame();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) RunFramePass();
  }
  static Actor& ActorOf(const std::string& name) { return *actors.Actors.Find(name); }
  // The hero is held at the point (world units), as the frames after a scene load hold it.
  static void HoldHeroAt(float x, float y, float z) {
    HeroStartState& start = hero_start;
    start.hero_start_x = x / 10;
    start.hero_start_y = y / 10;
    start.hero_start_z = z / 10;
    start.hero_place_frames = 1000000;
  }
  // An actor that stands where it is put, turned to the yaw, and does not go back to a patrol.
  static Actor& Standing(const std::string& name, float x, float y, float z, float yaw) {
    Actor& a = ActorOf(name);
    a.ai_state = "guard";
    a.patrol_delay = 1000000;
    MoveEntity2(a.phys_entity, x, y, z, kSpaceWorld);
    RotateEntity(a.model_entity, 0, yaw, 0);
    return a;
  }
};

TEST_F(DemoBehaviourTest, TheHallGuardWalksItsRoundPointByPoint) {
  Start("dungeon.scn");
  ActorOf(kHeroActorName).faction = "vault_guards";  // a friend: nothing draws the guard away
  Actor& guard = ActorOf("hall_guard");
  std::vector<int64_t> visits{guard.patrol_index};
  for (int frame = 0; frame < 6000 && visits.size() < 8; ++frame) {
    Frames(1);
    if (guard.patrol_index != visits.back()) visits.push_back(guard.patrol_index);
  }
  EXPECT_EQ(visits, (std::vector<int64_t>{0, 1, 2, 3, 2, 1, 0, 1}));
  EXPECT_EQ(guard.ai_state, "patrol");
}

TEST_F(DemoBehaviourTest, TheHallGuardSeesTheHeroOnItsRoundTurnsAndAttacks) {
  Start("dungeon.scn");
  Actor& guard = ActorOf("hall_guard");
  Actor& hero = ActorOf(kHeroActorName);
  for (int frame = 0; frame < 6000; ++frame) {
    ASSERT_EQ(guard.ai_state, "patrol") << "on its round until it sees the hero";
    Frames(1);
    if (guard.target_entity != 0) break;
  }
  ASSERT_EQ(guard.target_entity, hero.model_entity) << "in view at last, walking north";
  EXPECT_GE(guard.patrol_index, 1);
  for (int more = 0; more < 100 && guard.ai_state != "attack"; ++more) Frames(1);
  EXPECT_EQ(guard.ai_state, "attack");
  EXPECT_EQ(guard.target_name, kHeroActorName);
  // It faces the hero.
  const float bearing = std::atan2(-(hero.x - guard.x), -(hero.z - guard.z)) * kengine::kRadToDeg;
  EXPECT_NEAR(std::remainder(EntityYaw(guard.model_entity) - bearing, 360.0f), 0, 6);
  // Aimed at the hero's body model, its shots hit the hero's body.
  const float life = hero.life;
  for (int more = 0; more < 300 && !hero.aggression.Find("hall_guard"); ++more) Frames(1);
  ASSERT_NE(hero.aggression.Find("hall_guard"), nullptr) << "hit by the guard";
  EXPECT_EQ(hero.aggression.Find("hall_guard")->kind, "actor");
  EXPECT_LT(hero.life, life);
}

TEST_F(DemoBehaviourTest, TheScoutDoesNotSeeTheHeroThroughTheHallWallOrItsShutDoor) {
  Start("dungeon.scn");
  // The scout west of the hall, looking east at the hall's west wall and door.
  Actor& scout = Standing("west_scout", -160, 6, -12, 270);
  HoldHeroAt(-40, 8, -80);
  Frames(24);
  EXPECT_EQ(scout.target_entity, 0) << "behind the wall";
  HoldHeroAt(-40, 8, -12);
  Frames(24);
  EXPECT_EQ(scout.target_entity, 0) << "behind the shut door";
  // Through the open doorway, beside the door turned open, within its cone: seen.
  SetActiveObjectState("west_door", 1, 0);
  Frames(90);
  EXPECT_EQ(scout.target_name, kHeroActorName);
}

TEST_F(DemoBehaviourTest, TheWalkerShotFromBehindTurnsOnTheHero) {
  Start("dungeon.scn");
  Actor& walker = Standing("east_walker", 160, 12, 80, 0);
  HoldHeroAt(160, 8, 200);
  Frames(24);
  EXPECT_EQ(walker.target_entity, 0) << "behind its back";
  // The hero, facing it (yaw 0 looks along -z), shoots it in the back.
  hero_motion.hero_yaw = 0;
  hero_motion.hero_pitch = 0;
  HoldHeroAt(160, 8, 130);
  Frames(2);
  const float life = walker.life;
  FireActorWeapons(kHeroActorName, 0);
  for (int frame = 0; frame < 10 && !walker.aggression.Find(kHeroActorName); ++frame) Frames(1);
  ASSERT_NE(walker.aggression.Find(kHeroActorName), nullptr) << "hit by the hero";
  EXPECT_LT(walker.life, life);
  Frames(12);
  EXPECT_EQ(walker.target_name, kHeroActorName);
  for (int frame = 0; frame < 200 && walker.ai_state != "attack"; ++frame) Frames(1);
  EXPECT_EQ(walker.ai_state, "attack");
  EXPECT_NEAR(std::remainder(EntityYaw(walker.model_entity) - 180.0f, 360.0f), 0, 3);
}

TEST_F(DemoBehaviourTest, TheTownsWalkersGoRoundTheirPathsAndStopAtTheirPoints) {
  Start("town.scn");
  struct Walk {
    const char* name;
    std::vector<int64_t> points;
    bool turned = false, stopped = false, animated = false;
    float x0 = 0, z0 = 0;
  } walks[] = {{"Trader Sella", {}}, {"Porter Brann", {}}, {"Watchman Ket", {}}};
  for (Walk& w : walks) {
    const Npc& npc = *townspeople.Npcs.Find(w.name);
    w.points.push_back(npc.path_index);
    w.x0 = EntityX(npc.entity);
    w.z0 = EntityZ(npc.entity);
  }
  for (int frame = 0; frame < 3000; ++frame) {
    Frames(1);
    for (Walk& w : walks) {
      const Npc& npc = *townspeople.Npcs.Find(w.name);
      if (npc.path_index != w.points.back()) w.points.push_back(npc.path_index);
      w.turned |= npc.step == 4;
      w.stopped |= npc.step == 8;
      // Walking they step; stopped at a point they play the special animation.
      w.animated |= EntityAnimationStatus(npc.entity, npc.step == 8 ? "idle_look" : "walk") == 1;
    }
  }
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    const int64_t size = npc_types.NpcTypes.Find(w.name)->path.Size();
    ASSERT_GE(w.points.size(), 3u);
    for (size_t i = 1; i < w.points.size(); ++i)
      EXPECT_EQ(w.points[i], (w.points[i - 1] + 1) % size) << "point after point";
    EXPECT_TRUE(w.turned);
    EXPECT_TRUE(w.animated);
  }
  EXPECT_TRUE(walks[2].stopped) << "the watchman stops at every point";
  for (const std::string& line : LogLines())
    EXPECT_NE(line.rfind("! Can't start animation", 0), 0u) << line;
  // The standing ones stay where they stand.
  const Npc& dorn = *townspeople.Npcs.Find("Mechanic Dorn");
  EXPECT_EQ(dorn.step, 1);
  EXPECT_EQ(EntityX(dorn.entity), 120.0f);
}

struct StartView {
  const char* scene;
  float yaw;    // the view's yaw: it looks along (-sin yaw, -cos yaw) in x and z
  float x, z;   // the start point, world units
  float reach;  // how far the camera may sit from it, world units
};

// The case by its scene, in the test list and in failures.
void PrintTo(const StartView& c, std::ostream* os) { *os << c.scene; }

class DemoStartViewTest : public DemoBehaviourTest,
                          public ::testing::WithParamInterface<StartView> {};

// After the first frame the view looks the way the scene's hero_position turns it, from next to
// its point. (The battles start here without their units, so cdrd_auto finds no unit to look at
// and their own hero_position stands.)
TEST_P(DemoStartViewTest, TheFirstFrameLooksAsTheSceneSays) {
  const StartView& v = GetParam();
  Start(v.scene);
  Frames(1);
  const kengine::WorldTransform eye =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kCamera, 1));
  const kengine::Vec3 forward = kengine::Rotate(eye.rotation, {0, 0, -1});
  const float across = std::hypot(forward.x, forward.z);
  ASSERT_GT(across, 0.5f);
  const float rad = v.yaw * kengine::kDegToRad;
  EXPECT_NEAR(forward.x / across, -std::sin(rad), 0.02);
  EXPECT_NEAR(forward.z / across, -std::cos(rad), 0.02);
  EXPECT_LT(std::hypot(eye.position.x - v.x, eye.position.z - v.z), v.reach);
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoStartViewTest,
                         ::testing::Values(StartView{"town.scn", 0, -60, 260, 1},
                                           StartView{"dungeon.scn", 0, 0, 40, 5},
                                           // Behind the flyer, along the arrows to the first
                                           // beacon.
                                           StartView{"race.scn", 120, 630, -60, 61},
                                           StartView{"battle_small.scn", 180, 0, -300, 1},
                                           StartView{"battle_big.scn", 180, 0, -420, 1}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           return name.substr(0, name.find('.'));
                         });

// Every actor's and townsperson's position after each frame of a run.
std::vector<float> Positions() {
  std::vector<float> out;
  for (actors.Actors.Reset(); const Actor* a = actors.Actors.Next();)
    out.insert(out.end(), {a->x, a->y, a->z, EntityYaw(a->model_entity)});
  for (townspeople.Npcs.Reset(); const Npc* n = townspeople.Npcs.Next();)
    out.insert(out.end(), {EntityX(n->entity), EntityY(n->entity), EntityZ(n->entity)});
  return out;
}

TEST_F(DemoBehaviourTest, TheSameRunGivesTheSamePositionsFrameByFrame) {
  for (const char* scene : {"dungeon.scn", "town.scn"}) {
    SCOPED_TRACE(scene);
    std::vector<std::vector<float>> runs[2];
    for (auto& run : runs) {
      TearDown();
      SetUp();
      Start(scene);
      for (int frame = 0; frame < 900; ++frame) {
        // The hero walks into the hall guard's view and back.
        if (frame == 200) HoldHeroAt(0, 8, -60);
        if (frame == 500) HoldHeroAt(0, 8, 40);
        Frames(1);
        run.push_back(Positions());
      }
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t frame = 0; frame < runs[0].size(); ++frame)
      ASSERT_EQ(runs[0][frame], runs[1][frame]) << "frame " << frame;
  }
}

}  // namespace

namespace {

class DemoRoundsTest : public DemoBehaviourTest,
                       public ::testing::WithParamInterface<const char*> {};

// Every guard and townsperson of the demo walks its round for 20,000 frames of its scene: each
// reaches every point of its round again and again, and no round is cut short.
TEST_P(DemoRoundsTest, EveryGuardAndTownspersonWalksItsRoundForGood) {
  const std::string scene = GetParam();
  Start(scene);
  ActorOf(kHeroActorName).faction = "vault_guards";  // a friend: nothing draws a guard away
  struct Round {
    std::string name;
    int64_t last;
    std::vector<int> reached;
  };
  std::vector<Round> guards, people;
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); Actor* a = all.Next();)
    if (a->patrol_points.Size() > 1)
      guards.push_back({all.CurrentKey(), a->patrol_index,
                        std::vector<int>(static_cast<size_t>(a->patrol_points.Size()))});
  Map<Npc>& npcs = townspeople.Npcs;
  for (npcs.Reset(); Npc* n = npcs.Next();) {
    const int64_t points = npc_types.NpcTypes.Find(npcs.CurrentKey())->path.Size();
    if (points > 1)
      people.push_back(
          {npcs.CurrentKey(), n->path_index, std::vector<int>(static_cast<size_t>(points))});
  }
  ASSERT_EQ(guards.size() + people.size(), 2u + (scene == "town.scn" ? 1u : 0u));
  auto note = [](Round& r, int64_t index) {
    if (index == r.last) return;
    ++r.reached[static_cast<size_t>(r.last)];
    r.last = index;
  };
  for (int frame = 0; frame < 20000; ++frame) {
    Frames(1);
    for (Round& r : guards) note(r, ActorOf(r.name).patrol_index);
    for (Round& r : people) note(r, townspeople.Npcs.Find(r.name)->path_index);
  }
  for (const std::vector<Round>* rounds : {&guards, &people})
    for (const Round& r : *rounds)
      for (size_t i = 0; i < r.reached.size(); ++i)
        EXPECT_GE(r.reached[i], 3) << r.name << " at its point " << i;
  for (const std::string& line : LogLines())
    EXPECT_EQ(line.find("can't reach"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Demo, DemoRoundsTest, ::testing::Values("dungeon.scn", "town.scn"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
