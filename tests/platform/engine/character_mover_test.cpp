// The character mover at its own level: a walker of the town hero's size (a cylinder 8 wide and
// 18 high, world units) walked by WalkEntity frame by frame with the physics world stepping, on a
// floor of one box and on one of two large triangles.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine_test.h"

namespace {

constexpr float kRadius = 4, kHeight = 18, kHalf = kHeight / 2;

class CharacterMover : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    CreateCube(1, 1);
    CreateCylinder(2, kRadius, kHeight);
    CreatePlane(3, 2000, 2000, 1, 1, 1, 1);
  }

  // The floor at height 0: the plane's two triangles, or one box.
  void Floor(bool triangles) {
    floor_ = next_++;
    if (triangles) {
      CreateEntity(floor_, MeshID(3), 0);
      CreateEntityBody2(floor_, kBodyStatic, 0);
    } else {
      floor_ = Block(0, -5, 0, 2000, 10, 2000);
    }
  }
  // A static box centred at the point, of the size, pitched by the angle about x.
  int64_t Block(float x, float y, float z, float sx, float sy, float sz, float pitch = 0) {
    const int64_t e = next_++;
    CreateEntity2(e, MeshID(1), 0, x, y, z);
    RotateEntity(e, pitch, 0, 0);
    ScaleEntity(e, sx, sy, sz);
    CreateEntityBody2(e, kBodyStatic, 0);
    return e;
  }
  int64_t Walker(float x, float z, float feet = 0) {
    const int64_t e = next_++;
    CreateEntity2(e, MeshID(2), 0, x, feet + kHalf + 0.02f, z);
    CreateEntityBody3(e, kBodyActor, 1, 1, 1);
    WalkEntity(e, 0, 0, 0, kSpaceOffset);  // its first walk hands it to the mover
    return e;
  }
  static float Feet(int64_t e) { return EntityY(e) - kHalf; }
  // The walker's steps of a frame each, the world stepping after each.
  static void Walk(int64_t e, float dx, float dz, int frames, float dy = 0) {
    for (int i = 0; i < frames; ++i) {
      WalkEntity(e, dx, dy, dz, kSpaceOffset);
      RenderWorld();
    }
  }
  static void Steps(int frames) {
    for (int i = 0; i < frames; ++i) RenderWorld();
  }

  int64_t floor_ = 0;
  int64_t next_ = 10;
};

const bool kFloors[] = {false, true};
std::string FloorName(bool triangles) { return triangles ? "triangles" : "box"; }

// Kerbs up to a quarter of the walker's height are stepped onto on the way; a higher one stops it
// at its face. Down a stair of risers a step and a bit high the walker keeps to every tread.
TEST_F(CharacterMover, StepsUpWithinAQuarterOfItsHeightAndKeepsToStairsGoingDown) {
  for (bool triangles : kFloors) {
    struct Kerb {
      float height;
      bool climbed;
    } kerbs[] = {{1, true}, {3, true}, {4.4f, true}, {4.6f, false}, {6, false}};
    for (const Kerb& k : kerbs) {
      SCOPED_TRACE(FloorName(triangles) + " kerb " + std::to_string(k.height));
      engine_model_reset();
      SetUp();
      Floor(triangles);
      Block(0, k.height / 2, -30, 40, k.height, 20);
      const int64_t w = Walker(0, 0);
      Steps(5);
      float highest = -1;
      for (int i = 0; i < 30; ++i) {
        Walk(w, 0, -2, 1);
        highest = std::max(highest, Feet(w));
      }
      if (k.climbed) {
        EXPECT_NEAR(highest, k.height, 0.1f);
        EXPECT_LT(EntityZ(w), -45) << "over it and on";
      } else {
        EXPECT_LT(highest, 0.1f);
        EXPECT_NEAR(EntityZ(w), -20 + kRadius, 0.1f) << "held at its face";
      }
    }
    // Risers of 5, treads of 10, from a landing 25 high down toward -z.
    engine_model_reset();
    SetUp();
    Floor(triangles);
    Block(0, 12.5f, 20, 40, 25, 20);
    for (int i = 0; i < 5; ++i) {
      const float h = 25 - 5.0f * static_cast<float>(i + 1);
      if (h > 0) Block(0, h / 2, 5 - 10.0f * static_cast<float>(i), 40, h, 10);
    }
    const int64_t w = Walker(0, 20, 25);
    Steps(5);
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
      Walk(w, 0, -2, 1);
      // The highest tread under its foot: 25 on the landing, then 5 lower each 10 units. A flat
      // foot stands on a step's edge until it is past it.
      const float z = EntityZ(w) + kRadius + 0.05f;
      const float tread = z > 10 ? 25 : std::max(0.0f, 25 - 5 * std::ceil((10 - z) / 10));
      widest = std::max(widest, Feet(w) - tread);
    }
    SCOPED_TRACE(FloorName(triangles) + " stairs");
    EXPECT_LT(EntityZ(w), -45) << "down and on";
    EXPECT_LT(widest, 0.5f) << "never in the air over a tread";
    EXPECT_NEAR(Feet(w), 0, 0.1f);
  }
}

// Where its body fits under a slab (its height and a little), the walker walks under it both ways
// and at its pace; a slab lower than its height stops it.
TEST_F(CharacterMover, WalksUnderWhatItsBodyFitsUnderBothWays) {
  for (bool triangles : kFloors) {
    for (float clearance : {0.5f, 2.0f, -0.5f}) {
      SCOPED_TRACE(FloorName(triangles) + " clearance " + std::to_string(clearance));
      engine_model_reset();
      SetUp();
      Floor(triangles);
      // A slab whose underside is the walker's height and the clearance above the floor.
      Block(0, kHeight + clearance + 5, -40, 40, 10, 40);
      const int64_t w = Walker(0, 0);
      Steps(5);
      Walk(w, 0, -2, 50);
      if (clearance > 0) {
        EXPECT_NEAR(EntityZ(w), -100, 0.5f) << "under it and out";
        Walk(w, 0, 2, 50);
        EXPECT_NEAR(EntityZ(w), 0, 0.5f) << "and back";
        EXPECT_NEAR(Feet(w), 0, 0.1f);
      } else {
        EXPECT_NEAR(EntityZ(w), -20 + kRadius, 0.1f) << "held at its edge";
      }
    }
  }
}

// A walker put on a face too steep to stand on slides down it and comes to rest at its foot; on a
// ramp it can stand on it stands still.
TEST_F(CharacterMover, SlidesDownWhatIsTooSteepAndComesToRestAtItsFoot) {
  for (bool triangles : kFloors) {
    for (float angle : {55.0f, 45.0f}) {
      SCOPED_TRACE(FloorName(triangles) + " face " + std::to_string(angle));
      engine_model_reset();
      SetUp();
      Floor(triangles);
      // A face rising toward -z from its foot at z = 0, 100 long.
      const float a = angle * kDegToRad;
      Block(0, 50 * std::sin(a) - 5 * std::cos(a), -5 * std::sin(a) - 50 * std::cos(a), 60, 10, 100,
            angle);
      // On the face, halfway up, clear of it.
      const float up = 50 * std::sin(a), back = -50 * std::cos(a);
      const int64_t w = Walker(0, back + kRadius, up + 1);
      Steps(900);
      if (angle > 50) {
        EXPECT_NEAR(Feet(w), 0, 0.1f) << "down on the floor";
        EXPECT_GT(EntityZ(w), 0) << "off the face";
        EXPECT_LT(EntityZ(w), 2 * kRadius + 0.5f) << "within a body width of its foot";
        EXPECT_NEAR(GetEntityAttribute(w, kAttributeBodySpeed), 0, 1e-3);
        EXPECT_EQ(EntityGround(w), floor_);
      } else {
        EXPECT_NEAR(EntityZ(w), back + kRadius, 2) << "it stands on what it can stand on";
      }
    }
  }
}

// A walker dropped from a height lands and stays down: never back above the floor once it touched
// it; a push along the ground runs out, one upward lands dead too.
TEST_F(CharacterMover, LandsDeadAndAPushRunsOut) {
  for (bool triangles : kFloors) {
    for (float drop : {50.0f, 300.0f}) {
      SCOPED_TRACE(FloorName(triangles) + " drop " + std::to_string(drop));
      engine_model_reset();
      SetUp();
      Floor(triangles);
      const int64_t w = Walker(0, 0, drop);
      bool touched = false;
      float highest_after = -1;
      for (int i = 0; i < 300; ++i) {
        Walk(w, 0, 0, 1);
        touched = touched || Feet(w) < 0.5f;
        if (touched) highest_after = std::max(highest_after, Feet(w));
      }
      EXPECT_TRUE(touched);
      EXPECT_LT(highest_after, 0.5f);
      EXPECT_EQ(EntityGround(w), floor_);
      EXPECT_EQ(GetEntityAttribute(w, kAttributeBodySpeed), 0);
    }
    SCOPED_TRACE(FloorName(triangles) + " pushes");
    engine_model_reset();
    SetUp();
    Floor(triangles);
    const int64_t w = Walker(0, 0);
    Steps(5);
    ApplyEntityImpulse(w, 40, 0, 0);
    EXPECT_NEAR(GetEntityAttribute(w, kAttributeBodySpeed), 40, 1e-3) << "the push over its mass";
    Steps(60);
    EXPECT_NEAR(GetEntityAttribute(w, kAttributeBodySpeed), 0, 1e-3);
    // 40 units a second lost at 98.1 a second: about 8 units.
    EXPECT_NEAR(EntityX(w), 8.2f, 1);
    ApplyEntityImpulse(w, 0, 60, 0);
    float highest = 0;
    for (int i = 0; i < 120; ++i) {
      RenderWorld();
      highest = std::max(highest, Feet(w));
    }
    EXPECT_GT(highest, 15) << "thrown up";
    EXPECT_NEAR(Feet(w), 0, 0.1f) << "and down again";
    EXPECT_EQ(GetEntityAttribute(w, kAttributeBodySpeed), 0);
  }
}

// Two walkers head-on stop at each other; one walking into another that stands, or past it,
// never moves it and never comes nearer than their two radii.
TEST_F(CharacterMover, WalkersStopAtEachOtherAndNeverPushEachOther) {
  for (bool triangles : kFloors) {
    SCOPED_TRACE(FloorName(triangles));
    engine_model_reset();
    SetUp();
    Floor(triangles);
    const int64_t a = Walker(0, 0), b = Walker(0, -40), c = Walker(30, 0);
    Steps(5);
    float nearest = 1000, nearest_c = 1000;
    for (int i = 0; i < 60; ++i) {
      WalkEntity(a, 0, 0, -1, kSpaceOffset);
      WalkEntity(b, 0, 0, 1, kSpaceOffset);
      WalkEntity(c, -1, 0, 0.02f, kSpaceOffset);  // across a's way, a little aslant
      RenderWorld();
      nearest = std::min(nearest, std::hypot(EntityX(a) - EntityX(b), EntityZ(a) - EntityZ(b)));
      nearest_c = std::min(nearest_c, std::hypot(EntityX(a) - EntityX(c), EntityZ(a) - EntityZ(c)));
    }
    EXPECT_GE(nearest, 2 * kRadius - 0.05f);
    EXPECT_LT(nearest, 2 * kRadius + 0.5f) << "they met";
    EXPECT_GE(nearest_c, 2 * kRadius - 0.05f);
    EXPECT_NEAR(EntityX(a), 0, 0.01f) << "a was not pushed aside";
    EXPECT_NEAR(Feet(a), 0, 0.05f);
  }
}

// A light loose body in the way is pushed aside by the walker; one ten times its mass stops it as
// a wall does.
TEST_F(CharacterMover, PushesLightLooseBodiesAndStopsAtHeavyOnes) {
  for (float mass : {2.0f, 20.0f}) {
    SCOPED_TRACE("mass " + std::to_string(mass));
    engine_model_reset();
    SetUp();
    Floor(false);
    const int64_t box = next_++;
    CreateEntity2(box, MeshID(1), 0, 0, 3, -20);
    ScaleEntity(box, 6, 6, 6);
    CreateEntityBody2(box, kBodyBox, mass);
    const int64_t w = Walker(0, 0);
    Steps(30);
    Walk(w, 0, -1, 40);
    if (mass < 10) {
      EXPECT_LT(EntityZ(w), -38) << "on its way";
      EXPECT_LT(EntityZ(box), -20 - 5) << "pushed ahead";
    } else {
      EXPECT_NEAR(EntityZ(w), -20 + 3 + kRadius, 0.2f) << "held at it";
      EXPECT_NEAR(EntityZ(box), -20, 0.1f);
    }
  }
}

}  // namespace
