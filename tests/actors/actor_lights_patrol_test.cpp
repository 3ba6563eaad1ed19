// The lights that follow an actor and the path it patrols.
#include "actors/actor_creation.h"
#include "actors/actor_lights.h"
#include "actors/patrol_points.h"
#include "actors_fixture.h"
#include "core/colour.h"
#include "core/vec3.h"

namespace {

// Each test starts from a droid type and one actor, guard, created at 1, 2, 3; every call lands on
// that one actor, so what one case leaves is seen by the next.
class LightsAndPatrolTest : public ActorsTest {
 protected:
  void SetUp() override {
    ActorsTest::SetUp();
    DroidType();
    CreateActor("guard", "droid", "f", 1, 2, 3, 0, 0, 0);
  }
  // Collects guard's light kinds in the order they were attached, so a light that was never added
  // shows up as a missing entry.
  static std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const ActorLight& light : Items(ActorOf("guard").lights)) kinds.push_back(light.kind);
    return kinds;
  }
};

TEST_F(LightsAndPatrolTest, TheKindChoosesTheLightAndIsKeptAsWritten) {
  struct Case {
    const char* kind;
    kengine::LightKind engine_kind;
    bool spot_cone;
  } cases[] = {{"point", kengine::LightKind::kPoint, false},
               {"spot_add", kengine::LightKind::kPoint, false},
               {"spot", kengine::LightKind::kSpot, true},
               {"SPOT", kengine::LightKind::kSpot, true}};
  // The cases attach to the same actor one after another, so Last() is the light just added.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    AttachActorLight("guard", c.kind, PackColour(10, 20, 30), 80, 0.5f, PackColour(1, 2, 3), 1);
    const ActorLight& light = *ActorOf("guard").lights.Last();
    // The kind is kept as written even where it picks a spot: "SPOT" stays upper case, and
    // "spot_add" makes a point light, not a spot.
    EXPECT_EQ(light.kind, c.kind);
    const kengine::LightRecord& record = Model().lights.at(light.light);
    EXPECT_EQ(record.kind, c.engine_kind);
    EXPECT_EQ(record.diffuse, PackColour(10, 20, 30));
    EXPECT_EQ(record.specular, PackColour(1, 2, 3));
    EXPECT_EQ(record.range, 80.0f);
    EXPECT_FALSE(record.shadows);
    // The guard's z of 3 given at creation shows here as 30.
    EXPECT_EQ(record.place.position.z, 30.0f) << "at the actor";
    if (c.spot_cone) {
      EXPECT_EQ(record.spot_outer, 45.0f);
    }
  }
  EXPECT_GT(ActorOf("guard").lights.First()->light, 8000);

  // Another kind makes no light: nothing is set up on a number that holds none.
  const size_t lights = Model().lights.size();
  // An unknown kind adds neither an engine light nor an entry to the actor's list, and logs the
  // kind.
  AttachActorLight("guard", "laser", 0, 1, 1, 0, 0);
  EXPECT_EQ(Model().lights.size(), lights);
  EXPECT_EQ(Kinds(), (std::vector<std::string>{"point", "spot_add", "spot", "SPOT"}));
  EXPECT_TRUE(LoggedLine("! Unknown actor light kind : laser ! (string num 0) "));
  // A specular colour of 0 leaves the light's own.
  AttachActorLight("guard", "point", PackColour(9, 9, 9), 1, 1, 0, 0);
  EXPECT_EQ(Model().lights.at(ActorOf("guard").lights.Last()->light).specular, 0);
  // An unknown actor has no checks after it: the call only has to return.
  AttachActorLight("nobody", "point", 0, 1, 1, 0, 0);
}

// Each case's numbers come back ten times over and go after the points already there: "5,1" gives
// 50, 10 and a z of 0, and the empty string adds the point 0, 0, 0.
TEST_F(LightsAndPatrolTest, PatrolPointsAreScaledAppendedAndStartAtAPointOfThePath) {
  struct Case {
    const char* points;
    int64_t start, direction;
    std::vector<Vec3> path;  // the whole path after the call
    int64_t index;
  } cases[] = {
      {"1,0,2;3,0,4", 0, 1, {{10, 0, 20}, {30, 0, 40}}, 0},
      {"5,1", 1, -1, {{10, 0, 20}, {30, 0, 40}, {50, 10, 0}}, 1},
      {"", 0, 1, {{10, 0, 20}, {30, 0, 40}, {50, 10, 0}, {0, 0, 0}}, 0},
      // A start past the path would send the walk outside it.
      {"7,7,7", 9, 1, {{10, 0, 20}, {30, 0, 40}, {50, 10, 0}, {0, 0, 0}, {70, 70, 70}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    SetActorPatrolPoints("guard", c.points, c.start, c.direction);
    const Actor& a = ActorOf("guard");
    std::vector<Vec3> path;
    for (const PatrolPoint& p : Items(ActorOf("guard").patrol_points))
      path.push_back({p.x, p.y, p.z});
    EXPECT_EQ(path, c.path);
    // The index is the start given, 1 in the second case, or 0 with the log line when the start
    // lies past the path, as 9 does past five points.
    EXPECT_EQ(a.patrol_index, c.index);
    EXPECT_EQ(a.patrol_dir, c.direction);
  }
  EXPECT_TRUE(LoggedLine("! Patrol start 9 outside the path of actor guard ! (string num 0) "));
}

}  // namespace
