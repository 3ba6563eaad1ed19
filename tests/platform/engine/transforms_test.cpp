#include <cmath>

#include "engine_test.h"

namespace {

void ExpectAt(int64_t e, float x, float y, float z, const char* what) {
  EXPECT_NEAR(EntityX(e), x, 1e-3) << what;
  EXPECT_NEAR(EntityY(e), y, 1e-3) << what;
  EXPECT_NEAR(EntityZ(e), z, 1e-3) << what;
}

class Transforms : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CreateCube(1, 1);
    CreateEntity(1, MeshID(1), 0);            // parent
    CreateEntity2(2, MeshID(1), 0, 5, 5, 5);  // child
  }
};

}  // namespace

TEST_F(Transforms, ChildThroughARotatedScaledParent) {
  MoveEntity2(1, 10, 0, 0, kSpaceWorld);
  RotateEntity(1, 0, 90, 0);
  ScaleEntity(1, 2, 2, 2);
  AttachEntityObject2(1, "", EntityID(2));
  ExpectAt(2, 10, 0, 0, "attached at the parent's origin");

  MoveEntity(2, 1, 0, 0);  // one unit along the parent's x, which the yaw turned to −z
  RotateEntity(2, 20, 30, 0);
  ExpectAt(2, 10, 0, -2, "offset scaled and turned by the parent");
  EXPECT_NEAR(EntityPitch(2), 20, 1e-3);
  EXPECT_NEAR(EntityYaw(2), 120, 1e-3);
  EXPECT_NEAR(EntityRoll(2), 0, 1e-3);
  EXPECT_NEAR(EntityX2(2, kSpaceOffset), 1, 1e-6)
      << "kSpaceOffset reads the offset in the parent's space";

  DetachEntityObject(1, EntityID(2));
  ExpectAt(2, 10, 0, -2, "detached, the child keeps its world place");
  EXPECT_NEAR(EntityYaw(2), 120, 1e-3);
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeScaleX), 2, 1e-6) << "and its world scale";
}

// A battle part leaves the node it hangs on where it stands; the call names the parent by its
// number, and entities and nodes number apart: entity 1 and node 1 are both there.
TEST_F(Transforms, AChildLeavesItsNodeKeepingItsWorldTransform) {
  CreateNode2(1, 10, 0, 0);
  RotateNode(1, 0, 90, 0);
  ScaleNode(1, 2, 2, 2);
  AttachNodeObject(1, EntityID(2));
  MoveEntity(2, 1, 0, 0);
  ExpectAt(2, 10, 0, -2, "hung on the turned, scaled node");

  DetachEntityObject(1, EntityID(1));  // entity 1 hangs on nothing
  DetachEntityObject(2, EntityID(2));  // no entity or node 2 carries it
  MoveNode2(1, 50, 0, 0, kSpaceWorld);
  ExpectAt(2, 50, 0, -2, "still on the node");

  DetachEntityObject(1, EntityID(2));
  ExpectAt(2, 50, 0, -2, "detached where it stood");
  EXPECT_NEAR(EntityYaw(2), 90, 1e-3);
  EXPECT_NEAR(GetEntityAttribute(2, kAttributeScaleX), 2, 1e-6);
  MoveNode2(1, -30, 0, 0, kSpaceWorld);
  ExpectAt(2, 50, 0, -2, "the node no longer carries it");
  MoveEntity2(2, 0, 0, 0, kSpaceOffset);
  ExpectAt(2, 50, 0, -2, "a relative move starts from its world place");
  DetachEntityObject(1, EntityID(2));  // a second time: nothing to do
  ExpectAt(2, 50, 0, -2, "detached twice");
}

TEST_F(Transforms, MoveModesOfAnAttachedChild) {
  MoveEntity2(1, 100, 0, 0, kSpaceWorld);
  RotateEntity(1, 0, 90, 0);
  AttachEntityObject2(1, "", EntityID(2));
  struct Case {
    int64_t mode;
    float x, y, z;
    float wx, wy, wz;
  } cases[] = {
      {kSpaceParent, 1, 0, 0, 100, 0, -1},  // offset in the parent's space
      {kSpaceOffset, 1, 0, 0, 100, 0, -2},  // added to that offset
      {kSpaceWorld, 5, 6, 7, 5, 6, 7},      // world position
      {kSpaceParent, 0, 0, 3, 103, 0, 0},
  };
  for (const Case& c : cases) {
    MoveEntity2(2, c.x, c.y, c.z, c.mode);
    ExpectAt(2, c.wx, c.wy, c.wz, ("mode " + std::to_string(c.mode)).c_str());
  }
}

TEST_F(Transforms, WorldAnglesReproduceTheOrientation) {
  // Entity 2 hangs on a turned parent; its world angles applied to a free entity must give the
  // same world orientation.
  RotateEntity(1, 15, -40, 25);
  AttachEntityObject2(1, "", EntityID(2));
  CreateEntity(3, MeshID(1), 0);
  struct Case {
    float pitch, yaw, roll;
  } cases[] = {{0, 90, 0}, {-45, 170, 30}, {80, -100, -60}, {10, 270, 0}, {-90, 0, 0}};
  for (const Case& c : cases) {
    RotateEntity2(2, c.pitch, c.yaw, c.roll, kSpaceWorld);
    RotateEntity2(3, EntityPitch(2), EntityYaw(2), EntityRoll(2), kSpaceWorld);
    Quat a = world_transform(EntityID(2)).rotation, b = world_transform(EntityID(3)).rotation;
    EXPECT_NEAR(std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 1, 1e-5)
        << c.pitch << " " << c.yaw << " " << c.roll;
  }
  // A point one unit ahead (−z) of an entity shows where it faces.
  CreateEntity(4, MeshID(1), 0);
  AttachEntityObject2(3, "", EntityID(4));
  MoveEntity(4, 0, 0, -1);
  RotateEntity(3, 0, 90, 0);
  ExpectAt(4, -1, 0, 0, "a positive yaw turns -z toward -x");
}

TEST_F(Transforms, LookAtAndRelativeTurns) {
  EntityLookAt(1, -10, 10, 0);
  EXPECT_NEAR(EntityYaw(1), 90, 1e-3);
  EXPECT_NEAR(EntityPitch(1), 45, 1e-3);
  RotateEntity2(1, 0, 0, 0, kSpaceWorld);
  RotateEntity2(1, 0, 30, 0, kSpaceOffset);
  RotateEntity2(1, 0, 30, 0, kSpaceOffset);
  EXPECT_NEAR(EntityYaw(1), 60, 1e-3);
}

TEST_F(Transforms, FreeingAParentLeavesItsChildrenWhereTheyAre) {
  MoveEntity2(1, 0, 10, 0, kSpaceWorld);
  CreateCamera(5, 0, 0, 100, 100);
  AttachEntityObject2(1, "", EntityID(2));
  AttachEntityObject2(1, "", CameraID(5));
  MoveEntity(2, 1, 0, 0);
  MoveCamera(5, 0, 2, 0);
  FreeEntity(1);
  ExpectAt(2, 1, 10, 0, "entity child");
  EXPECT_NEAR(CameraY(5), 12, 1e-4);
  MoveEntity2(2, 0, 0, 0, kSpaceParent);
  ExpectAt(2, 0, 0, 0, "no parent any more");
}

TEST_F(Transforms, AttachingAnObjectToItsOwnChildIsRefused) {
  AttachEntityObject2(1, "", EntityID(2));
  AttachEntityObject2(2, "", EntityID(1));
  AttachEntityObject2(1, "", EntityID(1));
  EXPECT_EQ(engine_model().entities.at(1).place.parent, 0);
  MoveEntity2(1, 3, 0, 0, kSpaceWorld);
  ExpectAt(2, 3, 0, 0, "the child follows; no loop was made");
}

TEST_F(Transforms, EveryKindHangsOnAnEntityAtAnOffset) {
  Add3DArchive(FixtureDir() + "/archive.zip", 1);
  Parse3DScripts();
  CreateLight3(1, 0xFFFFFF, 0, 0, 0, 3);
  CreateCamera(1, 0, 0, 40, 40);
  CreateNode(1);
  CreateBillboardGroup(1, 0, 1, 1);
  GetScriptParticleEmitter(1, "Fx/Sparks");
  const int64_t handles[] = {LightID(1), CameraID(1), NodeID(1), BillboardGroupID(1),
                             ParticleEmitterID(1)};
  for (int64_t h : handles) AttachEntityObject2(1, "", h);
  MoveLight2(1, 0, 0, 2, kSpaceLightOffset);
  MoveCamera(1, 0, 0, 2);
  MoveNode(1, 0, 0, 2);
  MoveBillboardGroup(1, 0, 0, 2);
  MoveParticleEmitter(1, 0, 0, 2);
  MoveEntity2(1, 10, 20, 30, kSpaceWorld);
  RotateEntity(1, 0, 90, 0);
  for (int64_t h : handles) {
    WorldTransform w = world_transform(h);
    EXPECT_NEAR(w.position.x, 12, 1e-4) << h;
    EXPECT_NEAR(w.position.y, 20, 1e-4) << h;
    EXPECT_NEAR(w.position.z, 30, 1e-4) << h;
  }
  EXPECT_EQ(engine_model().entities.at(1).children.size(), std::size(handles));
  // The spot light aims at −z; turning its parent 90° more turns the beam to −x.
  LightLookAt(1, 12, 20, 20);
  RotateEntity(1, 0, 180, 0);
  Vec3 dir = Rotate(world_transform(LightID(1)).rotation, engine_model().lights.at(1).direction);
  EXPECT_NEAR(dir.x, -1, 1e-4);
  // Hiding the entity hides only its own mesh.
  HideEntity(1, 1);
  EXPECT_FALSE(engine_model().lights.at(1).hidden);
  EXPECT_FALSE(engine_model().billboard_groups.at(1).hidden);
}
