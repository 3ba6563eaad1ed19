/*
 * Checks meshes in the engine model: bounds, indices, materials and animations read from fixture
 * mesh files, the bounds of primitives and of meshes built vertex by vertex, and zip archives
 * together with the materials, emitters and compositor effects their scripts define. It also
 * checks animations playing out on the virtual clock. Files come from FixtureDir, registered
 * through Add3DArchive. In these tests its second argument is 0 for a directory and 1 for a zip.
 */
#include "engine_test.h"
#include "platform/platform.h"
#include "platform/system.h"

using Meshes = EngineTest;

TEST_F(Meshes, BoundsTrianglesAndAnimationsComeFromTheMeshFile) {
  ASSERT_EQ(Add3DArchive(FixtureDir(), 0), 1);
  ASSERT_EQ(LoadMesh(1, "FIXTURE_BOX.mesh"), 1) << "found by base name, without regard to case";
  const MeshData& m = *engine_model().meshes.at(1);
  EXPECT_FLOAT_EQ(m.bounds.min.x, -1);
  EXPECT_FLOAT_EQ(m.bounds.max.x, 3);
  EXPECT_FLOAT_EQ(m.bounds.min.y, 0);
  EXPECT_FLOAT_EQ(m.bounds.max.y, 2);
  EXPECT_FLOAT_EQ(m.bounds.min.z, -0.5);
  EXPECT_FLOAT_EQ(m.bounds.max.z, 0.5);
  EXPECT_EQ(m.indices.size(), 36u);
  EXPECT_EQ(m.submesh_materials, std::vector<std::string>{"Fixture/Crate"});
  ASSERT_EQ(m.animations.size(), 2u);

  EXPECT_EQ(LoadMesh(2, "missing.mesh"), 0);
  // The skeleton file is found in the archive but refused, because it is not a mesh.
  EXPECT_EQ(LoadMesh(2, "fixture_box.skeleton"), 0) << "not a mesh";
  EXPECT_EQ(IsMesh(2), 0);
}

// EntityBoundingBox reports the mesh's local box, so the position 50, 60, 70, the scale 2, 3, 4
// and the turn leave the values as they are in the file.
TEST_F(Meshes, BoundingBoxOfAScaledTurnedEntityIsTheLocalMeshBox) {
  Add3DArchive(FixtureDir(), 0);
  LoadMesh(1, "fixture_box.mesh");
  CreateEntity2(1, MeshID(1), 0, 50, 60, 70);
  ScaleEntity(1, 2, 3, 4);
  RotateEntity(1, 10, 45, 0);
  struct Case {
    int64_t selector;
    float value;
  } cases[] = {{kBoxMinX, -1},    {kBoxMaxX, 3},    {kBoxMinY, 0}, {kBoxMaxY, 2},
               {kBoxMinZ, -0.5f}, {kBoxMaxZ, 0.5f}, {128, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(EntityBoundingBox(1, c.selector), c.value) << c.selector;
  EXPECT_FLOAT_EQ(GetEntityAttribute(1, kAttributeScaleY), 3);
  EXPECT_EQ(EntityBoundingBox(2, kBoxMaxX), 0) << "no such entity";
}

// The bounds follow from the size arguments. A cube of 10 spans -5 to 5 on every axis. A plane of
// 20 by 40 spans x from -10 to 10 and z from -20 to 20 at y 0. A cylinder of radius 3 and height 8
// spans y from -4 to 4. The cases are created while the array is built, so the objects exist
// before the loop runs.
TEST_F(Meshes, PrimitivesHaveTheirSizeAsBounds) {
  struct Case {
    const char* what;
    int64_t handle;
    Vec3 min, max;
  } cases[] = {
      {"cube", CreateCube(1, 10), {-5, -5, -5}, {5, 5, 5}},
      {"plane", CreatePlane(2, 20, 40, 4, 2, 1, 1), {-10, 0, -20}, {10, 0, 20}},
      {"cylinder", CreateCylinder(3, 3, 8), {-3, -4, -3}, {3, 4, 3}},
      {"cylinder2", CreateCylinder2(4, 2, 6, 8, 3, 0), {-2, -3, -2}, {2, 3, 2}},
      {"sphere", CreateSphere2(5, 5, 16, 8), {-5, -5, -5}, {5, 5, 5}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.handle, 0) << c.what;
    // HandleNumber turns the handle a create call returned into the key of the model's mesh map.
    const MeshData& m = *engine_model().meshes.at(HandleNumber(c.handle));
    EXPECT_FLOAT_EQ(m.bounds.min.x, c.min.x) << c.what;
    EXPECT_FLOAT_EQ(m.bounds.min.y, c.min.y) << c.what;
    EXPECT_FLOAT_EQ(m.bounds.min.z, c.min.z) << c.what;
    EXPECT_FLOAT_EQ(m.bounds.max.x, c.max.x) << c.what;
    EXPECT_FLOAT_EQ(m.bounds.max.y, c.max.y) << c.what;
    EXPECT_FLOAT_EQ(m.bounds.max.z, c.max.z) << c.what;
    // Every vertex lies inside the bounds and every face names a vertex.
    for (const Vec3& p : m.positions) {
      // The 1e-4 margin lets a vertex sit on the boundary despite rounding.
      EXPECT_TRUE(p.x >= c.min.x - 1e-4 && p.x <= c.max.x + 1e-4) << c.what;
      EXPECT_TRUE(p.y >= c.min.y - 1e-4 && p.y <= c.max.y + 1e-4) << c.what;
    }
    // Every index must be below the vertex count.
    for (uint32_t i : m.indices) EXPECT_LT(i, m.positions.size()) << c.what;
  }
}

TEST_F(Meshes, BuiltMeshesAndTheirRebuild) {
  // The vertex, normal, texture-coordinate and face calls that follow add to mesh 5 until
  // FinishMesh closes it.
  CreateMesh3(5, 4, 1);
  const Vec3 points[] = {{0, 0, 0}, {4, 2, 0}, {0, 0, 6}};
  for (const Vec3& p : points) {
    MeshVertex(p.x, p.y, p.z);
    MeshNormal(0, 1, 0);
    MeshTexCoord(0, 0);
  }
  MeshFace(0, 1, 2);
  MeshFace(0, 1, 9);  // names a vertex that never came
  FinishMesh(0);
  CreateEntity(5, MeshID(5), 0);
  // Only the first face is kept, so there are three indices; the face naming vertex 9 was dropped.
  EXPECT_EQ(engine_model().meshes.at(5)->indices.size(), 3u);
  // The box reaches z 6 because of the point 0, 0, 6.
  EXPECT_FLOAT_EQ(EntityBoundingBox(5, kBoxMaxZ), 6);

  // Rewriting the vertices shows on the entity that uses the mesh.
  UpdateMesh(5, 0);
  // The new vertices all lie at z 10 and y 0, so the box grows to z 10 and the earlier y of 2
  // disappears.
  for (int i = 0; i < 3; ++i) MeshVertex(static_cast<float>(i), 0, 10);
  MeshFace(0, 1, 2);
  FinishMesh(0);
  EXPECT_FLOAT_EQ(EntityBoundingBox(5, kBoxMaxZ), 10);
  EXPECT_FLOAT_EQ(EntityBoundingBox(5, kBoxMaxY), 0);

  CreateMesh3(6, 4, 1);
  // 65537 vertices are given, but only 65536 are kept, the most that 16-bit indices can name. The
  // face 0, 65535, 1 survives because every vertex it names is in that range.
  for (int i = 0; i < 65537; ++i) MeshVertex(0, 0, 0);
  MeshFace(0, 65535, 1);
  FinishMesh(0);
  EXPECT_EQ(engine_model().meshes.at(6)->positions.size(), 65536u) << "16-bit indices";
  EXPECT_EQ(engine_model().meshes.at(6)->indices.size(), 3u);
}

TEST_F(Meshes, ZipArchivesAndTheScriptsInThem) {
  // Add3DArchive returns 0 both for a zip that is missing and for a file that is not a zip.
  EXPECT_EQ(Add3DArchive(FixtureDir() + "/missing.zip", 1), 0);
  EXPECT_EQ(Add3DArchive(FixtureDir() + "/fixture_box.mesh", 1), 0) << "not a zip";
  ASSERT_EQ(Add3DArchive(FixtureDir() + "/archive.zip", 1), 1);
  // Inside the zip, the mesh's folder is written with a backslash.
  EXPECT_EQ(LoadMesh(1, "models\\fixture_box.mesh"), 1);
  EXPECT_EQ(engine_model().meshes.at(1)->animations.size(), 2u) << "skeleton read from the zip";

  EXPECT_EQ(GetScriptMaterial(3, "Fixture/Crate"), 0) << "scripts are read by Parse3DScripts";
  Parse3DScripts();
  // Once the scripts are parsed, the call returns the slot it filled, 3.
  ASSERT_EQ(GetScriptMaterial(3, "Fixture/Crate"), 3);
  const MaterialData& m = *engine_model().materials.at(3);
  EXPECT_EQ(m.diffuse, 0xFF0000FF) << "inherited from its parent";
  EXPECT_FALSE(m.lighting);
  EXPECT_EQ(m.blending, 1);
  ASSERT_EQ(m.layers.size(), 1u);
  EXPECT_EQ(m.layers[0].texture_name, "crate.png");

  // The copy is private: changing it leaves the next copy alone.
  SetMaterialColor(3, 0, 0x12345678);
  GetScriptMaterial(4, "Fixture/Crate");
  EXPECT_EQ(engine_model().materials.at(4)->diffuse, 0xFF0000FF);

  // The emitter name that a script defines fills slot 7; the unknown name leaves slot 8 empty.
  GetScriptParticleEmitter(7, "Fx/Sparks");
  GetScriptParticleEmitter(8, "Fx/Missing");
  EXPECT_EQ(IsParticleEmitter(7), 1);
  EXPECT_EQ(IsParticleEmitter(8), 0);
  CreateCamera(1, 0, 0, 100, 100);
  // Only the Bloom request yields an effect; the Brightness request leaves slot 1 empty.
  CreateCompositorEffect(0, CameraID(1), "Bloom");
  CreateCompositorEffect(1, CameraID(1), "Brightness");
  EXPECT_EQ(IsEffect(0), 1);
  EXPECT_EQ(IsEffect(1), 0);
  // Setting the same parameter name a second time replaces its values, so the list keeps a single
  // entry holding the later 0.8.
  CompositorEffectParameter(0, 0, 0, "ColorValue", 7, 0.5f, 0.5f, 0.5f, 1);
  CompositorEffectParameter(0, 0, 0, "ColorValue", 7, 0.8f, 0.8f, 0.8f, 1);
  ASSERT_EQ(engine_model().effects.at(0).parameters.size(), 1u);
  EXPECT_FLOAT_EQ(engine_model().effects.at(0).parameters[0].values[0], 0.8f);
}

// Status is 0 for a name the mesh does not have, 2 for a known animation that is not playing, and
// 1 while one plays. Starting an unknown name changes nothing.
TEST_F(Meshes, AnimationsTheMeshDeclaresPlayOnceOnTheClock) {
  Add3DArchive(FixtureDir(), 0);
  LoadMesh(1, "fixture_box.mesh");
  CreateEntity(1, MeshID(1), 0);
  EXPECT_EQ(EntityAnimationStatus(1, "Walk"), 2) << "known, not playing";
  EXPECT_EQ(EntityAnimationStatus(1, "Run"), 0);
  StartEntityAnimation2(1, "Run", 0);
  EXPECT_EQ(EntityAnimationStatus(1, "Run"), 0);

  StartEntityAnimation2(1, "Idle", 1);
  StartEntityAnimation2(1, "Walk", 0);  // 0.5 s long
  EXPECT_EQ(EntityAnimationStatus(1, "Walk"), 1);
  EXPECT_EQ(EntityAnimationStatus(1, "Idle"), 2) << "starting one stops the other";
  RenderWorld();
  // Each block of 20 passes advances the virtual clock by 1/3 s. After the first block the 0.5 s
  // Walk is still playing; after the second it has ended.
  for (int pass = 0; pass < 20; ++pass) platform_begin_pass();  // 1/3 s of the virtual clock
  RenderWorld();
  EXPECT_EQ(EntityAnimationStatus(1, "Walk"), 1);
  for (int pass = 0; pass < 20; ++pass) platform_begin_pass();
  RenderWorld();
  EXPECT_EQ(EntityAnimationStatus(1, "Walk"), 2);
}
