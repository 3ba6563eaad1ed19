#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine_test.h"
#include "platform/engine/internal.h"

namespace {

class Physics : public ListeningEngineTest {
 protected:
  void SetUp() override {
    ListeningEngineTest::SetUp();
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    CreatePlane(1, 400, 400, 1, 1, 1, 1);
    CreateEntity(1, MeshID(1), 0);
    CreateEntityBody2(1, kBodyStatic, 0);  // the floor's own triangles
    CreateCube(2, 10);
  }

  struct Report {
    int64_t first, second;
    Vec3 contact, impulse;
  };
  static std::vector<Report> ReadReport() {
    std::vector<Report> out;
    ExamineWorldCollisions(1);
    while (NextWorldCollision()) {
      Report r{FirstWorldCollisionEntity(), SecondWorldCollisionEntity(), {}, {}};
      WorldCollisionContact();
      r.contact = {GetX(), GetY(), GetZ()};
      WorldCollisionAppliedImpulse();
      r.impulse = {GetX(), GetY(), GetZ()};
      out.push_back(r);
    }
    return out;
  }
};

}  // namespace

TEST_F(Physics, ABodyDroppedOnTheFloorComesToRestAndIsReported) {
  CreateEntity2(2, MeshID(2), 0, 0, 100, 0);
  RotateEntity(2, 0, 30, 0);
  CreateEntityBody3(2, kBodyBox, 1, 0.1f, 1);
  RenderWorld();
  EXPECT_TRUE(ReadReport().empty()) << "falling, touching nothing";
  EXPECT_LT(EntityY(2), 100) << "gravity pulls it down";

  bool reported = false;
  for (int frame = 0; frame < 300; ++frame) {
    RenderWorld();
    for (const Report& r : ReadReport()) {
      if (!((r.first == 1 && r.second == 2) || (r.first == 2 && r.second == 1))) continue;
      reported = true;
      EXPECT_NEAR(r.contact.y, 0, 0.5);
    }
  }
  EXPECT_TRUE(reported);
  EXPECT_NEAR(EntityY(2), 5, 0.1) << "resting on its face";
  EXPECT_NEAR(EntityPitch(2), 0, 0.5);
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeBodySpeed), 0, 0.5);
  EXPECT_EQ(RayCollide(0, 50, 0, 0, -50, 0), 2);
  EXPECT_NEAR(PickY(), 10, 0.1);
}

TEST_F(Physics, ImpulsesMoveABodyAndPuttingItSomewhereStopsIt) {
  EnableWorldCollisions(0);
  CreateEntity2(2, MeshID(2), 0, 0, 50, 0);
  CreateEntityBody2(2, kBodyBox, 2);
  EntityLinearFactor(2, 1, 0, 1);  // no fall: it keeps its height
  ApplyEntityImpulse(2, 40, 0, 0);
  RenderWorld();
  EXPECT_TRUE(ReadReport().empty()) << "the report is off";
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeBodySpeed), 20, 1)
      << "impulse / mass, in units per second";
  SetEntityAttribute(2, kAttributeSetBodySpeed, 5);
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeBodySpeed), 5, 1e-3);
  for (int frame = 0; frame < 30; ++frame) RenderWorld();
  EXPECT_GT(EntityX(2), 1);
  EXPECT_NEAR(EntityZ(2), 0, 1e-3);

  MoveEntity2(2, -50, 50, 0, kSpaceWorld);
  EXPECT_EQ(GetEntityAttribute(2, kAttributeBodySpeed), 0);
  RenderWorld();
  EXPECT_NEAR(EntityX(2), -50, 1e-3);

  // An off-centre push turns the body as well.
  EntityLinearFactor(2, 1, 1, 1);
  MoveEntity2(2, 0, 100, 0, kSpaceWorld);
  ApplyEntityImpulse2(2, 0, 0, 20, 0, 5, 0);
  for (int frame = 0; frame < 10; ++frame) RenderWorld();
  EXPECT_GT(std::fabs(EntityPitch(2)), 1);
}

// A body steered by small moves and turns every frame (the hero) keeps falling as gravity says.
TEST_F(Physics, NudgesAndTurnsKeepTheBodysSpeed) {
  EnableWorldCollisions(0);
  CreateEntity2(2, MeshID(2), 0, 0, 200, 0);
  CreateEntityBody2(2, kBodyBox, 1);
  for (int frame = 0; frame < 60; ++frame) {
    MoveEntity(2, 0.1f, 0, 0);
    RotateEntity(2, 0, static_cast<float>(frame), 0);
    RenderWorld2(1000.0f / 60);
  }
  // One second of free fall: 98.1 units/s and about 49 units down.
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeBodySpeed), 98.1, 3);
  EXPECT_NEAR(EntityY(2), 200 - 49, 3);
  EXPECT_NEAR(EntityX(2), 6, 1e-3);
  MoveEntity2(2, 0, 1, 0, kSpaceOffset);
  EXPECT_GT(GetEntityAttribute(2, kAttributeBodySpeed), 90) << "a relative move keeps it";
  MoveEntity2(2, 0, 200, 0, kSpaceWorld);
  EXPECT_EQ(GetEntityAttribute(2, kAttributeBodySpeed), 0) << "putting it at a point stops it";
}

// Bodies of one group pass through one another, and meet the floor, other bodies and rays as any
// body does; a group given before the body is made holds for it too.
TEST_F(Physics, BodiesOfOneGroupPassThroughOneAnother) {
  for (int64_t e : {2, 3}) {
    CreateEntity2(e, MeshID(2), 0, 0, static_cast<float>(e * 10), 0);
    if (e == 2) EntityBodyGroup(e, 7);
    CreateEntityBody2(e, kBodyBox, 1);
    if (e == 3) EntityBodyGroup(e, 7);
  }
  CreateEntity2(4, MeshID(2), 0, 0, 60, 0);  // a cube of no group above them
  CreateEntityBody2(4, kBodyBox, 1);
  bool each_other = false, free_cube = false;
  for (int frame = 0; frame < 300; ++frame) {
    RenderWorld();
    for (const Report& r : ReadReport()) {
      each_other |= (r.first == 2 && r.second == 3) || (r.first == 3 && r.second == 2);
      free_cube |= (r.first == 4 || r.second == 4) && r.first != 1 && r.second != 1;
    }
  }
  EXPECT_FALSE(each_other);
  EXPECT_TRUE(free_cube) << "the free cube lands on them";
  EXPECT_NEAR(EntityY(2), 5, 0.1) << "both rest on the floor, one in the other";
  EXPECT_NEAR(EntityY(3), 5, 0.1);
  EXPECT_NEAR(EntityY(4), 15, 0.1);
  const int64_t hit = RayCollide(20, 5, 0, -20, 5, 0);
  EXPECT_TRUE(hit == 2 || hit == 3) << hit;
}

// A body of a group passes through a walker (an actor's upright body) as through its own kind,
// and lands on the floor under it; a body of no group lands on the walker.
TEST_F(Physics, BodiesOfAGroupPassThroughWalkers) {
  CreateEntity2(3, MeshID(2), 0, 0, 5, 0);
  CreateEntityBody2(3, kBodyActor, 1);  // the walker, standing on the floor
  CreateEntity2(4, MeshID(2), 0, 0, 40, 0);
  EntityBodyGroup(4, 7);
  CreateEntityBody2(4, kBodyBox, 1);
  CreateEntity2(5, MeshID(2), 0, 0, 80, 0);
  CreateEntityBody2(5, kBodyBox, 1);
  for (int frame = 0; frame < 300; ++frame) {
    MoveEntity2(3, 0, 5, 0, kSpaceWorld);  // its walk holds it where it stands
    RenderWorld();
  }
  EXPECT_NEAR(EntityY(4), 5, 0.1) << "on the floor, inside the walker";
  EXPECT_NEAR(EntityY(5), 15, 0.5) << "on the walker";
}

// Bodies wake and sleep together where they touch, not where their boxes overlap: a box lying on
// the floor inside the box of a ball that is moved every frame, but clear of the ball itself,
// falls asleep.
TEST_F(Physics, ABodyInsideAnAwakeBodysBoxButClearOfItSleeps) {
  CreateSphere2(3, 10, 8, 8);
  CreateEntity2(3, MeshID(3), 0, 0, 10, 0);
  CreateEntityBody2(3, kBodySphere, 1);
  CreateCube(4, 2);
  CreateEntity2(4, MeshID(4), 0, 8, 1, 8);  // in a corner of the ball's box, 14 from its centre
  CreateEntityBody2(4, kBodyBox, 1);
  for (int frame = 0; frame < 120; ++frame) {
    MoveEntity2(3, 0, 10, 0, kSpaceWorld);
    RenderWorld();
  }
  EXPECT_NEAR(EntityX(4), 8, 0.1) << "the ball never touched it";
  EXPECT_EQ(GetEntityAttribute(4, kAttributeBodySpeed), 0) << "asleep";
}

// A small body thrown along the floor at a wall slides, is stopped by the wall and comes to rest,
// and then sleeps: it moves no more and costs the step nothing.
TEST_F(Physics, AThrownBodyStopsAtAWallAndFallsAsleep) {
  CreateCube(5, 1);
  CreateEntity2(5, MeshID(5), 0, 0, 10, 0);
  ScaleEntity(5, 40, 20, 1);
  CreateEntityBody2(5, kBodyStatic, 0);  // a wall across x, 0.5 thick
  CreateEntity2(6, MeshID(5), 0, 0, 1, -20);
  CreateEntityBody3(6, kBodyBox, 0.05f, 0.6f, 0.4f);
  ApplyEntityImpulse(6, 0, 0.5f, 3);  // 60 units/s toward the wall
  float farthest = -20;
  for (int frame = 0; frame < 300; ++frame) {
    RenderWorld();
    farthest = std::max(farthest, EntityZ(6));
  }
  EXPECT_LT(farthest, 0) << "the wall held it";
  EXPECT_NEAR(EntityY(6), 0.5, 0.1) << "on the floor";
  EXPECT_EQ(GetEntityAttribute(6, kAttributeBodySpeed), 0) << "asleep";
  const float x = EntityX(6), z = EntityZ(6);
  RenderWorld();
  EXPECT_EQ(EntityX(6), x);
  EXPECT_EQ(EntityZ(6), z);
}

// Casings thrown tumbling and hard (up to 100 units a second down) onto a floor of two 400-unit
// triangles, many of them across the seam
// between the two, land on it and lie there; a box over the floor's edge tips off it.
TEST_F(Physics, ThinBodiesThrownOntoLargeTrianglesLieOnThem) {
  CreateCube(5, 1);
  std::mt19937 random(11);
  auto unit = [&] { return std::uniform_real_distribution<float>(-1, 1)(random); };
  constexpr int kCasings = 40;
  for (int i = 0; i < kCasings; ++i) {
    const int64_t e = 10 + i;
    const float along = unit() * 20;
    CreateEntity2(e, MeshID(5), 0, along + unit(), 3 + 4 * (unit() + 1), along + unit());
    RotateEntity(e, unit() * 180, unit() * 180, unit() * 180);
    ScaleEntity(e, 0.2f, 0.2f, 0.6f);
    CreateEntityBody3(e, kBodyBox, 0.01f, 0.3f, 0.6f);
    EntityBodyGroup(e, 1);
    ApplyEntityImpulse2(e, unit() * 0.3f, -0.5f * (unit() + 1), unit() * 0.3f, 0.05f * unit(),
                        0.05f * unit(), 0.2f);
  }
  // 10-unit boxes at the floor's edge (x = 200): one with its centre over the floor, one past it.
  CreateEntity2(8, MeshID(2), 0, 197, 5.2f, 0);
  CreateEntityBody3(8, kBodyBox, 1, 0.1f, 0.5f);
  CreateEntity2(9, MeshID(2), 0, 203, 5.2f, 20);
  CreateEntityBody3(9, kBodyBox, 1, 0.1f, 0.5f);
  for (int frame = 0; frame < 300; ++frame) RenderWorld();
  for (int i = 0; i < kCasings; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(EntityY(10 + i), 0.08f) << "above the floor";
    EXPECT_LT(EntityY(10 + i), 0.35f) << "lying on it";
  }
  EXPECT_NEAR(EntityY(8), 5, 0.1) << "resting on the edge";
  EXPECT_LT(EntityY(9), -5) << "tipped off it";
}

// A ground of many triangles has its tree built by a thread while loading goes on: whatever
// searches the world right after the body is made (a ray, a step, a second body of the same mesh,
// its removal) finds it whole.
TEST_F(Physics, ALargeGroundIsWholeForWhatComesRightAfterIt) {
  CreatePlane(7, 200, 200, 20, 20, 1, 1);  // 800 triangles
  CreateEntity2(7, MeshID(7), 0, 1000, 0, 0);
  CreateEntityBody2(7, kBodyStatic, 0);
  EXPECT_EQ(RayCollide(1010, 50, 10, 1010, -50, 10), 7);
  EXPECT_NEAR(PickY(), 0, 1e-3);

  CreateEntity2(8, MeshID(7), 0, 1000, 0, 500);
  CreateEntityBody2(8, kBodyStatic, 0);
  CreateEntity2(9, MeshID(2), 0, 1000, 30, 500);
  CreateEntityBody3(9, kBodyBox, 1, 0.1f, 1);
  for (int frame = 0; frame < 200; ++frame) RenderWorld();
  EXPECT_NEAR(EntityY(9), 5, 0.1) << "resting on the second ground";

  CreatePlane(10, 100, 100, 20, 20, 1, 1);
  CreateEntity2(10, MeshID(10), 0, -1000, 0, 0);
  CreateEntityBody2(10, kBodyStatic, 0);
  FreeEntityBody(10);  // taken out while its tree may still be building
  EXPECT_EQ(RayCollide(-1000, 50, 0, -1000, -50, 0), -1);
  CreateEntityBody2(10, kBodyStatic, 0);  // and the last word: a world reset with a tree building
}

// Static bodies made while they are held back go into the world together, when a search of the
// world needs them or the hold ends; then they stop, carry and meet rays as any others.
TEST_F(Physics, StaticBodiesHeldBackGoInTogetherAndHoldTheWorld) {
  CreateCube(5, 1);
  HoldStaticBodies(1);
  // A row of 400 posts 3 apart along z = 0, each 1 wide and 20 high.
  for (int64_t i = 0; i < 400; ++i) {
    CreateEntity2(100 + i, MeshID(5), 0, -600.0f + 3.0f * static_cast<float>(i), 10, 0);
    ScaleEntity(100 + i, 1, 20, 1);
    CreateEntityBody2(100 + i, kBodyStatic, 0);
  }
  EXPECT_EQ(RayCollide(-600, 10, -10, -600, 10, 10), 100) << "a search finds the held posts";
  // Held after the search: a wall across x at z = 40, a shelf whose top is at y = 20.5, and the
  // last post, taken out before the hold ends. Moving bodies go in at once: one thrown at the
  // wall, one dropped on the shelf.
  CreateEntity2(6, MeshID(5), 0, 0, 10, 40);
  ScaleEntity(6, 40, 20, 1);
  CreateEntityBody2(6, kBodyStatic, 0);
  CreateEntity2(7, MeshID(5), 0, 100, 20, 100);
  ScaleEntity(7, 20, 1, 20);
  CreateEntityBody2(7, kBodyStatic, 0);
  FreeEntityBody(499);
  CreateEntity2(8, MeshID(5), 0, 0, 1, 20);
  CreateEntityBody3(8, kBodyBox, 0.05f, 0.6f, 0.4f);
  ApplyEntityImpulse(8, 0, 0.5f, 3);
  CreateEntity2(9, MeshID(5), 0, 100, 40, 100);
  CreateEntityBody3(9, kBodyBox, 1, 0.1f, 1);
  HoldStaticBodies(0);

  float farthest = 20;
  for (int frame = 0; frame < 300; ++frame) {
    RenderWorld();
    farthest = std::max(farthest, EntityZ(8));
  }
  EXPECT_GT(farthest, 30) << "it flew";
  EXPECT_LT(farthest, 39.5f) << "the wall held it";
  EXPECT_NEAR(EntityY(9), 21, 0.1) << "on the shelf";
  for (int64_t i : {0, 1, 137, 256, 398}) {
    const float x = -600.0f + 3.0f * static_cast<float>(i);
    EXPECT_EQ(RayCollide(x, 10, -10, x, 10, 10), 100 + i) << i;
  }
  EXPECT_EQ(RayCollide(597, 10, -10, 597, 10, 10), -1) << "the post taken out";
}

// Bodies placed, turned or sized beyond the world's reach (or where a float overflows) stay out of
// the physics, each said once, held back or not; the world goes on stepping, its trees whole
// (a double free or an endless update otherwise, under the sanitizer); a body put back within
// reach comes in again.
TEST_F(Physics, BodiesBeyondTheWorldsReachStayOutOfIt) {
  CreateCube(5, 1);
  const float huge = std::numeric_limits<float>::max();
  HoldStaticBodies(1);
  for (int64_t i = 0; i < 300; ++i) {  // enough for the trees to be rebuilt
    CreateEntity2(100 + i, MeshID(5), 0, 3.0f * static_cast<float>(i), 10, 0);
    CreateEntityBody2(100 + i, kBodyStatic, 0);
  }
  CreateEntity2(10, MeshID(5), 0, huge, 0, 0);  // a static house at 3e38
  CreateEntityBody2(10, kBodyStatic, 0);
  CreateEntity2(11, MeshID(5), 0, 0, 0, 50);  // a house sized to infinity
  ScaleEntity(11, huge, huge, huge);
  CreateEntityBody2(11, kBodyStatic, 0);
  HoldStaticBodies(0);
  CreateEntity2(12, MeshID(5), 0, 2e7f, 20, 0);  // an actor far out
  CreateEntityBody2(12, kBodyActor, 1);
  CreateEntity2(13, MeshID(5), 0, 0, 30, 20);  // a box, sent off later
  CreateEntityBody2(13, kBodyBox, 1);
  for (int frame = 0; frame < 5; ++frame) RenderWorld();
  for (int64_t e : {10, 11, 12}) {
    const std::string said = "body of entity " + std::to_string(e) + " lies beyond";
    EXPECT_EQ(
        std::count_if(log_listener::Logged().begin(), log_listener::Logged().end(),
                      [&](const std::string& l) { return l.find(said) != std::string::npos; }),
        1)
        << e << "\n"
        << log_listener::Joined();
  }
  EXPECT_EQ(RayCollide(0, 0, 40, 0, 0, 60), -1) << "the endless house is not there";
  EXPECT_EQ(RayCollide(30, 30, 0, 30, -10, 0), 110) << "the posts are";

  MoveEntity2(13, -huge, 30, 20, kSpaceWorld);
  MoveEntity2(12, 0, 20, -20, kSpaceWorld);
  for (int frame = 0; frame < 5; ++frame) RenderWorld();
  EXPECT_EQ(RayCollide(0, 20, -30, 0, 20, -10), 12) << "the actor came in";
  EXPECT_EQ(RayCollide(0, 30, 10, 0, 30, 30), -1);
  MoveEntity2(13, 0, 30, 20, kSpaceWorld);
  RenderWorld();
  EXPECT_EQ(RayCollide(0, 40, 20, 0, -10, 20), 13) << "and the box came back";
  for (int frame = 0; frame < 100; ++frame) RenderWorld();
  EXPECT_NEAR(EntityY(13), 0.5f, 0.1f) << "on the floor";
}

TEST_F(Physics, RayCastsReturnTheNearestBodyAndTheHitPoint) {
  for (int64_t e : {3, 4, 5}) {
    CreateEntity2(e, MeshID(2), 0, static_cast<float>(e - 3) * 30, 20, 0);
    CreateEntityBody2(e, e == 4 ? kBodyStatic : kBodyBox, 1);
  }
  struct Case {
    Vec3 from, to;
    int64_t hit;
    Vec3 at;
  } cases[] = {
      {{-100, 20, 0}, {200, 20, 0}, 3, {-5, 20, 0}},
      {{200, 20, 0}, {-100, 20, 0}, 5, {65, 20, 0}},
      {{30, 100, 0}, {30, -100, 0}, 4, {30, 25, 0}},  // a static body counts too
      {{100, 100, 100}, {100, -100, 100}, 1, {100, 0, 100}},
      {{0, 100, 300}, {0, -100, 300}, -1, {-1e9f, -1e9f, -1e9f}},
      {{0, 20, 0}, {0, 20, 0}, -1, {-1e9f, -1e9f, -1e9f}},  // no length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RayCollide(c.from.x, c.from.y, c.from.z, c.to.x, c.to.y, c.to.z), c.hit) << c.hit;
    EXPECT_NEAR(PickX(), c.at.x, 1e-2) << c.hit;
    EXPECT_NEAR(PickY(), c.at.y, 1e-2) << c.hit;
    EXPECT_NEAR(PickZ(), c.at.z, 1e-2) << c.hit;
  }
  DisableEntityBody(3, 1);
  EXPECT_EQ(RayCollide(-100, 20, 0, 200, 20, 0), 4) << "a switched-off body is not hit";
  FreeEntityBody(4);
  EXPECT_EQ(RayCollide(-100, 20, 0, 200, 20, 0), 5);
  DisableEntityBody(3, 0);
  EXPECT_EQ(RayCollide(-100, 20, 0, 200, 20, 0), 3);
}

// An actor's upright cylinder is met where its shape is, not where its box is, and a ray that
// starts inside it (an actor looking out of a crowd it overlaps) passes through it.
TEST_F(Physics, RaysMeetAnUprightCylinderByItsShape) {
  CreateCylinder(3, 7, 16);
  CreateEntity2(3, MeshID(3), 0, 0, 20, 0);
  RotateEntity(3, 0, 30, 0);
  CreateEntityBody2(3, kBodyActor, 1);
  CreateEntity2(4, MeshID(2), 0, 0, 20, 40);  // a wall behind it, its face at z 35
  ScaleEntity(4, 20, 4, 1);
  CreateEntityBody2(4, kBodyStatic, 0);
  struct Case {
    const char* what;
    Vec3 from, to;
    int64_t hit;
  } cases[] = {
      {"within the radius", {6.5f, 20, -40}, {6.5f, 20, 80}, 3},
      {"through the box's corner, 8 from the axis", {-28.69f, 20, -40}, {71.31f, 20, 60}, 4},
      {"from inside toward the wall", {2, 20, 0}, {2, 20, 80}, 4},
      {"from inside down to the floor", {0, 20, 0}, {0, -50, 0}, 1},
      {"from outside down onto it", {0, 60, 0}, {0, -50, 0}, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RayCollide(c.from.x, c.from.y, c.from.z, c.to.x, c.to.y, c.to.z), c.hit) << c.what;
}

TEST_F(Physics, CameraPicksHonourPickMasks) {
  CreatePlane(3, 60, 60, 1, 1, 1, 1);
  CreateEntity3(3, MeshID(3), 0, 0, 0, 0, 8);   // the battle field
  CreateEntity3(4, MeshID(2), 0, 0, 50, 0, 1);  // a box above it
  CreateEntity3(5, MeshID(2), 0, 10, 70, 0, 9);
  HideEntity(5, 1);
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 100, 0, kSpaceWorld);
  RotateCamera(1, -90, 0, 0);  // looking straight down, −z at the top of the screen
  struct Case {
    float x, y;
    int64_t mask, hit;
    Vec3 at;
  } cases[] = {
      {512, 384, 8, 3, {0, 0, 0}},
      {512, 384, 1, 4, {0, 55, 0}},
      {512, 384, 9, 4, {0, 55, 0}},  // nearest of either mask; the hidden box is skipped
      {512, 384, 2, -1, {-1e9f, -1e9f, -1e9f}},
      {0, 0, 8, -1, {-1e9f, -1e9f, -1e9f}},  // the corner ray passes beside the field
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CameraPick(1, c.x, c.y, c.mask), c.hit) << c.mask;
    EXPECT_NEAR(PickX(), c.at.x, 1e-2);
    EXPECT_NEAR(PickY(), c.at.y, 1e-2);
    EXPECT_NEAR(PickZ(), c.at.z, 1e-2);
  }
  // A pixel toward the top right lands where the view's geometry puts it: at 100 units below a
  // 45° camera, the screen edge is tan(22.5°) · 100 away.
  engine_set_screen_size(800, 800);
  ASSERT_EQ(CameraPick(1, 600, 200, 8), 3);
  float edge = std::tan(22.5f * kDegToRad) * 100;
  EXPECT_NEAR(PickX(), edge / 2, 1e-2);
  EXPECT_NEAR(PickZ(), -edge / 2, 1e-2);
}

// The debug drawing: nothing in mode 0; the floor's two triangles and the turned cube's twelve
// edges as wire frames in mode 1, lying on them; the two bounding boxes in mode 2; bodies taken
// out of the simulation are not drawn, and the count stays within the limit.
TEST_F(Physics, TheDebugDrawingShowsTheBodiesAsWireFramesOrBoxes) {
  CreateEntity2(2, MeshID(2), 0, 30, 20, 0);
  RotateEntity(2, 0, 45, 0);
  CreateEntityBody2(2, kBodyBox, 1);
  std::vector<DebugLine> lines;
  physics_debug_lines(lines, 1000);
  EXPECT_TRUE(lines.empty()) << "mode 0 draws nothing";

  WorldDebug(1);
  physics_debug_lines(lines, 1000);
  size_t cube = 0, floor = 0;
  for (const DebugLine& l : lines) {
    const bool on_cube = l.from.y > 1 && l.to.y > 1;
    (on_cube ? cube : floor)++;
    if (on_cube) {
      // Each edge end is a corner of the cube: 5 up or down and √50 across from its centre.
      for (const Vec3& p : {l.from, l.to}) {
        EXPECT_NEAR(std::fabs(p.y - 20), 5, 1e-3);
        EXPECT_NEAR(std::hypot(p.x - 30, p.z), std::sqrt(50.0f), 1e-3);
      }
    } else {
      EXPECT_NEAR(l.from.y, 0, 1e-3);
      EXPECT_NEAR(l.to.y, 0, 1e-3);
    }
  }
  EXPECT_EQ(cube, 12u);
  EXPECT_GE(floor, 5u);  // two triangles, three edges each
  EXPECT_NE(lines.front().colour, 0);

  WorldDebug(2);
  physics_debug_lines(lines, 1000);
  EXPECT_EQ(lines.size(), 24u) << "two boxes of twelve edges";
  for (const DebugLine& l : lines)
    if (l.from.y > 1) {
      EXPECT_NEAR(std::fabs(l.from.x - 30), std::sqrt(50.0f), 0.1) << "the box around the turn";
    }

  DisableEntityBody(2, 1);
  physics_debug_lines(lines, 1000);
  EXPECT_EQ(lines.size(), 12u);
  physics_debug_lines(lines, 5);
  EXPECT_EQ(lines.size(), 5u);
  WorldDebug(0);
  physics_debug_lines(lines, 1000);
  EXPECT_TRUE(lines.empty());
}

// A static mesh's box given to Bullet is the box its own search of the triangles would find:
// unused corners and a left-over index stay out, of +0 and -0 the first met stays, and what the
// search treats apart is left to it.
TEST(TrianglesBox, IsTheBoxBulletsSearchFinds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
    bool given;
  };
  const Case cases[] = {
      {"two triangles", {{-1, 0, 2}, {3, 0, 2}, {3, 5, -4}, {-1, 5, 7}}, {0, 1, 2, 0, 2, 3}, true},
      {"unused corner far off",
       {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {900, -900, 900}},
       {0, 1, 2},
       true},
      {"left-over index", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {50, 50, 50}}, {0, 1, 2, 3}, true},
      {"signed zeros", {{-0.0f, 0, -0.0f}, {0, -0.0f, 0}, {-0.0f, -0.0f, 0}}, {0, 1, 2}, true},
      {"no whole triangle", {{0, 0, 0}, {1, 0, 0}}, {0, 1}, false},
      {"index past the corners", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 7}, false},
      {"corner not a number", {{0, 0, 0}, {1, nan, 0}, {0, 1, 0}}, {0, 1, 2}, false},
      {"corner at infinity", {{0, 0, 0}, {inf, 0, 0}, {0, 1, 0}}, {0, 1, 2}, false},
      {"corner beyond the largest", {{0, 0, 0}, {0, 0, 2e18f}, {0, 1, 0}}, {0, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kengine::MeshData mesh;
    mesh.positions = c.positions;
    mesh.indices = c.indices;
    Vec3 low, high;
    ASSERT_EQ(kengine::TrianglesBox(mesh, low, high), c.given);
    if (!c.given) continue;
    std::vector<btScalar> corners;
    for (const Vec3& p : c.positions) corners.insert(corners.end(), {p.x, p.y, p.z});
    std::vector<int> indices(c.indices.begin(), c.indices.end());
    auto triangles = [&] {
      return btTriangleIndexVertexArray(static_cast<int>(indices.size() / 3), indices.data(),
                                        3 * sizeof(int), static_cast<int>(c.positions.size()),
                                        corners.data(), 3 * sizeof(btScalar));
    };
    btTriangleIndexVertexArray searched = triangles(), given = triangles();
    given.setPremadeAabb(btVector3(low.x, low.y, low.z), btVector3(high.x, high.y, high.z));
    btBvhTriangleMeshShape by_search(&searched, true, false), by_box(&given, true, false);
    btVector3 search_min, search_max, box_min, box_max;
    by_search.getAabb(btTransform::getIdentity(), search_min, search_max);
    by_box.getAabb(btTransform::getIdentity(), box_min, box_max);
    for (int axis = 0; axis < 3; ++axis) {
      auto bits = [](btScalar v) { return std::bit_cast<uint32_t>(v); };
      EXPECT_EQ(bits(by_box.getLocalAabbMin()[axis]), bits(by_search.getLocalAabbMin()[axis]));
      EXPECT_EQ(bits(by_box.getLocalAabbMax()[axis]), bits(by_search.getLocalAabbMax()[axis]));
      EXPECT_EQ(bits(box_min[axis]), bits(search_min[axis]));
      EXPECT_EQ(bits(box_max[axis]), bits(search_max[axis]));
    }
  }
}
