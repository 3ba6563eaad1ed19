/*
 * Checks how object numbers behave across kinds. Creating an entity under a number already in use
 * frees only that entity and its body. Numbers that hold nothing, or handles of the wrong kind,
 * make getters return 0 and setters do nothing. A number of -1 asks the engine to pick an unused
 * number.
 */
#include <functional>

#include "engine_test.h"

using Objects = EngineTest;

TEST_F(Objects, RecreatingUnderALiveNumberFreesTheOldObjectAndOnlyIt) {
  EnableWorldPhysics(1);
  CreateCube(7, 10);
  CreateMaterial(7, 0);
  CreateEntity2(7, MeshID(7), MaterialID(7), 0, 0, 0);
  CreateEntityBody2(7, kBodyBox, 1);
  CreateLight3(7, 0xFFFFFF, 0, 0, 0, 1);
  AttachEntityObject2(7, "", LightID(7));
  // The light is moved while it hangs on entity 7; the checks below expect its z of 3 to remain
  // after the entity is replaced.
  MoveLight2(7, 1, 2, 3, kSpaceOffset);
  CreateEntity2(8, MeshID(7), 0, 100, 0, 0);
  CreateEntityBody2(8, kBodyStatic, 0);

  // This frees the old entity 7 along with its body and its link to the light. Mesh 7, material 7
  // and entity 8 remain.
  CreateEntity2(7, MeshID(7), 0, 0, 50, 0);

  const EngineModel& m = engine_model();
  EXPECT_EQ(m.entities.size(), 2u);
  EXPECT_EQ(m.entities.at(7).body.type, kBodyNone) << "the new entity has no body";
  // A ray straight down at x 0 hits nothing, which is reported as -1; the same ray at x 100 hits
  // entity 8.
  EXPECT_EQ(RayCollide(0, 100, 0, 0, -100, 0), -1) << "the old body left the world";
  EXPECT_EQ(RayCollide(100, 100, 0, 100, -100, 0), 8) << "the other entity keeps its body";
  // The light that hung on the old entity stays where it was, on its own.
  ASSERT_EQ(IsLight(7), 1);
  EXPECT_EQ(m.lights.at(7).place.parent, 0);
  EXPECT_FLOAT_EQ(m.lights.at(7).place.position.z, 3);
  EXPECT_TRUE(m.entities.at(7).children.empty());
  // Other kinds under the same number are separate objects.
  EXPECT_EQ(IsMesh(7), 1);
  EXPECT_EQ(IsMaterial(7), 1);
}

TEST_F(Objects, NumbersThatHoldNothingAreHarmless) {
  CreateCube(1, 1);
  CreateEntity(1, MeshID(1), 0);
  FreeEntity(1);
  // Each getter is wrapped to return a double, so one loop can check that every one gives 0. They
  // cover the freed entity 1, the negative number -5, 0, and number 42 of kinds never created.
  const std::function<double()> getters[] = {
      [] { return IsEntity(1); },
      [] { return EntityX(1); },
      [] { return EntityYaw(-5); },
      [] { return EntityID(0); },
      [] { return EntityBoundingBox(1, kBoxMaxX); },
      [] { return GetEntityAttribute(1, kAttributeScaleX); },
      [] { return MeshID(42); },
      [] { return MaterialID(42); },
      [] { return TextureID(42); },
      [] { return LightID(42); },
      [] { return CameraYaw(42); },
      [] { return NodeX(42); },
      [] { return BillboardGroupID(42); },
      [] { return ParticleEmitterID(42); },
      [] { return IsEffect(42); },
      [] { return AddBillboard(42, 0, 0, 0); },
  };
  for (size_t i = 0; i < std::size(getters); ++i) EXPECT_EQ(getters[i](), 0) << "getter " << i;
  // Setters on empty numbers and handles of the wrong kind change nothing.
  MoveEntity2(1, 5, 5, 5, kSpaceWorld);
  CreateEntityBody2(1, kBodyBox, 1);
  // 12345 is the handle of no object, so attaching it does nothing.
  AttachEntityObject2(3, "", 12345);
  CreateEntity(2, MaterialID(1), 0);  // not a mesh handle: an entity without a mesh
  // Entity 1 was freed, so the one entity counted is entity 2, which has no mesh because it was
  // given a material handle.
  EXPECT_EQ(engine_model().entities.size(), 1u);
  // An entity with no mesh reports a bounding box of 0.
  EXPECT_EQ(EntityBoundingBox(2, kBoxMaxX), 0);
}

TEST_F(Objects, MinusOnePicksUnusedNumbersAboveTheGamesRanges) {
  Add3DArchive(FixtureDir() + "/archive.zip", 1);
  Parse3DScripts();
  int64_t a = GetScriptMaterial(-1, "Fixture/Crate");
  int64_t b = GetScriptMaterial(-1, "Fixture/Crate");
  // Numbers picked for -1 are at least 1000000 and differ on each call.
  EXPECT_GE(a, 1000000);
  EXPECT_NE(a, b);
  // A request that fails returns 0 instead of a number.
  EXPECT_EQ(GetScriptMaterial(-1, "No/Such"), 0);
  int64_t n1 = CreateNode2(-1, 1, 2, 3), n2 = CreateNode2(-1, 0, 0, 0);
  EXPECT_GE(n1, 1000000);
  EXPECT_NE(n1, n2);
  // The picked number works as the node's handle: the node made at 1, 2, 3 reports y 2.
  EXPECT_FLOAT_EQ(NodeY(n1), 2);
  int64_t r1 = CreateRibbonEffect(-1, 0, 1, 10, 50), r2 = CreateRibbonEffect(-1, 0, 1, 10, 50);
  EXPECT_GE(r1, 1000000);
  EXPECT_NE(r1, r2);
}
