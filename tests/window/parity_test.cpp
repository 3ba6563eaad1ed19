// One script of engine calls on the headless backend and on the window backend (rendering and
// flipping after every step) gives the same answers: getters, bounds, ray hits and picks read
// the shared model, and mirroring it into the renderer must not disturb it.
#include <algorithm>
#include <vector>

#include "window_test.h"

namespace {

struct Answers {
  std::vector<float> values;
  std::vector<int64_t> hits;
};

void Record(Answers& a, int64_t e) {
  a.values.insert(a.values.end(), {EntityX(e), EntityY(e), EntityZ(e), EntityPitch(e), EntityYaw(e),
                                   EntityRoll(e), GetEntityAttribute(e, kAttributeBodySpeed)});
  for (int64_t selector : {kBoxMinX, kBoxMaxX, kBoxMinY, kBoxMaxY, kBoxMinZ, kBoxMaxZ})
    a.values.push_back(EntityBoundingBox(e, selector));
}

void RecordRay(Answers& a, float x1, float y1, float z1, float x2, float y2, float z2) {
  a.hits.push_back(RayCollide(x1, y1, z1, x2, y2, z2));
  a.values.insert(a.values.end(), {PickX(), PickY(), PickZ()});
}

// A small world: ground with a static body, falling bodies, an entity hung on another, a node
// with a mesh, a light on a body, billboards and a second camera; moved, turned and stepped.
Answers RunScript(bool flip) {
  Answers a;
  kengine::engine_model_reset();
  engine_set_screen_size(160, 120);
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
  CreateCamera(1, 0, 0, 100, 100);
  MoveCamera2(1, 0, 25, 50, kSpaceWorld);
  CameraLookAt(1, 0, 0, 0);
  CameraBackColor(1, 0x603010);
  AmbientColor(0x404040);
  CreateCamera(2, 0, 0, 50, 50);
  CreateLight3(1, 0xFFFFFF, 0, 50, 0, 2);
  CreatePlane(1, 100, 100, 4, 4, 1, 1);
  CreateMaterial(1, 0);
  CreateEntity3(1, MeshID(1), MaterialID(1), 0, 0, 0, 8);
  CreateEntityBody2(1, kBodyStatic, 0);
  CreateCube(2, 4);
  CreateSphere2(3, 2, 12, 8);
  CreateCylinder(4, 1.5f, 5);
  // The cube, the ball and the cylinder, each with a body of its shape.
  const int64_t bodies[] = {kBodyBox, kBodySphere, kBodyActor};
  for (int i = 0; i < 3; ++i) {
    int64_t e = 10 + i;
    CreateEntity3(e, MeshID(2 + i), MaterialID(1), -8.0f + 8.0f * i, 6.0f + 2.0f * i, 0, 8);
    RotateEntity(e, 10.0f * i, 25.0f * i, 5);
    CreateEntityBody3(e, bodies[i], 1, 0.3f, 0.7f);
  }
  CreateEntity2(20, MeshID(2), 0, 0, 0, 0);
  ScaleEntity(20, 0.5f, 2, 0.5f);
  AttachEntityObject2(10, "", EntityID(20));
  MoveEntity2(20, 0, 3, 0, kSpaceParent);
  AttachEntityObject2(11, "", LightID(1));
  MoveLight2(1, 0, 2, 0, kSpaceOffset);
  CreateNode(1);
  AttachNodeObject(1, MeshID(3));
  MoveNode2(1, 10, 2, -10, kSpaceWorld);
  CreateBillboardGroup2(1, MaterialID(1), 2, 2, 0, 8, 0);
  AddBillboard(1, 0, 1, 0);
  AttachEntityObject2(12, "", BillboardGroupID(1));
  ApplyEntityImpulse(11, 2, 0, -1);
  for (int step = 0; step < 30; ++step) {
    if (step == 10) RotateEntity2(10, 0, 30, 0, kSpaceOffset);
    if (step == 15) HideEntity(12, 1);
    if (step == 20) FreeEntity(20);
    RenderWorld();
    if (flip) screen_flip();
    if (step % 5 == 4) {
      for (int64_t e : {1, 10, 11, 12, 20}) Record(a, e);
      a.values.insert(a.values.end(), {NodeX(1), NodeY(1), NodeZ(1), CameraYaw(1)});
      RecordRay(a, -8, 20, 0, -8, -5, 0);
      RecordRay(a, 8, 20, 0, 8, -5, 0);
      RecordRay(a, -30, 1, 0, 30, 1, 0);
      a.hits.push_back(CameraPick(1, 80, 60, 8));
      a.values.insert(a.values.end(), {PickX(), PickY(), PickZ()});
      a.hits.push_back(CameraPick(1, 5, 5, 8));
    }
  }
  return a;
}

}  // namespace

using ParityTest = WindowTest;

TEST_F(ParityTest, BothBackendsAnswerTheSameScriptAlike) {
  Answers headless = RunScript(false);
  OpenWindow(160, 120);
  Answers window = RunScript(true);
  EXPECT_EQ(headless.hits, window.hits);
  ASSERT_EQ(headless.values.size(), window.values.size());
  for (size_t i = 0; i < headless.values.size(); ++i)
    EXPECT_EQ(headless.values[i], window.values[i]) << "value " << i;
  // The picks and rays met something, so the comparison is not between misses only.
  EXPECT_NE(std::count(headless.hits.begin(), headless.hits.end(), -1),
            static_cast<long>(headless.hits.size()));
  // And the window backend did render the world: the frame is not one flat colour.
  PixelTarget shot = Screenshot(160, 120);
  Rgb corner = PixelAt(shot, 0, 0), centre = PixelAt(shot, 80, 60);
  EXPECT_TRUE(corner.r != centre.r || corner.g != centre.g || corner.b != centre.b);
}
