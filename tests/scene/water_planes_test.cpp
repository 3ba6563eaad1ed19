// Water planes: the wave-grid builders' vertices, faces and texture coordinates, and the plane's
// material, mesh and node; grids that cannot be built.
#include "scene/water_planes.h"

#include <cmath>

#include "core/colour.h"
#include "model/defs/special_effect_types.h"
#include "platform/engine.h"
#include "scene_fixture.h"

namespace {

// Adds a helper that runs one wave-grid builder on its own and returns the mesh it wrote.
class WaterPlanesTest : public SceneTest {
 protected:
  // The grid a builder writes, through a built mesh of its own.
  template <class Builder>
  static const kengine::MeshData& Grid(Builder build, int64_t columns, int64_t rows, float phase,
                                       int64_t column_step, int64_t row_step, float amplitude,
                                       int64_t repeat) {
    // Each call opens mesh 900 afresh, so the builder writes into an empty mesh. Every call uses
    // that same number, so a later call builds mesh 900 again.
    CreateMesh3(900, 4, 1);
    build(columns, rows, phase, column_step, row_step, amplitude, repeat);
    // The mesh must be finished before the model holds the data that is read back.
    FinishMesh(0);
    return *Model().meshes.at(900);
  }
};

TEST_F(WaterPlanesTest, ASmallGridHasItsDocumentedVerticesFacesAndUvs) {
  // Two columns and one row give (2 + 1) × (1 + 1) = 6 vertices. X runs from -1 to 1 and z from
  // -0.5 to 0.5, both centred on the origin. A repeat of 3 stretches the uvs: u = column / 2 × 3
  // gives 0, 1.5 and 3, and v = row / 1 × 3 gives 0 and 3.
  const kengine::MeshData& grid = Grid(BuildWaveGrid, 2, 1, 0, 0, 0, 0, 3);
  ASSERT_EQ(grid.positions.size(), 6u);
  const float want[6][2] = {{-1, -0.5f}, {0, -0.5f}, {1, -0.5f}, {-1, 0.5f}, {0, 0.5f}, {1, 0.5f}};
  const float uv[6][2] = {{0, 0}, {1.5f, 0}, {3, 0}, {0, 3}, {1.5f, 3}, {3, 3}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(grid.positions[i].x, want[i][0]) << i;
    EXPECT_EQ(grid.positions[i].y, 0.0f) << i;  // amplitude 0: flat
    EXPECT_EQ(grid.positions[i].z, want[i][1]) << i;
    EXPECT_EQ(grid.normals[i].y, 1.0f);
    EXPECT_EQ(grid.uvs[2 * i], uv[i][0]) << i;
    EXPECT_EQ(grid.uvs[2 * i + 1], uv[i][1]) << i;
  }
  // a = c + 3 (r + 1), b = c + 3 r: (a, b + 1, b) and (b + 1, a, a + 1) per cell.
  EXPECT_EQ(grid.indices, (std::vector<uint32_t>{3, 1, 0, 1, 3, 4, 4, 2, 1, 2, 4, 5}));
}

TEST_F(WaterPlanesTest, HeightsFollowTheWaveAndRollingCrestsLean) {
  // With a column step of 90 degrees and an amplitude of 2, each height is 2 sin(90° × c). Across
  // the five vertices of row 0 that gives 0, 2, 0, -2, 0.
  const kengine::MeshData& wave = Grid(BuildWaveGrid, 4, 1, 0, 90, 0, 2, 1);
  const float heights[5] = {0, 2, 0, -2, 0};
  for (size_t c = 0; c < 5; ++c) EXPECT_NEAR(wave.positions[c].y, heights[c], 1e-5) << c;
  // A row step and a phase shift the wave along the rows.
  const kengine::MeshData& shifted = Grid(BuildWaveGrid, 1, 1, 30, 0, 60, 1, 1);
  EXPECT_NEAR(shifted.positions[0].y, 0.5f, 1e-5);
  EXPECT_NEAR(shifted.positions[2].y, 1.0f, 1e-5);
  const kengine::MeshData& rolling = Grid(BuildRollingWaveGrid, 4, 1, 0, 90, 0, 2, 1);
  for (size_t c = 0; c < 5; ++c) {
    EXPECT_NEAR(rolling.positions[c].y, heights[c], 1e-5);
    // A rolling grid also pushes x by 0.7 times the height, starting from the flat x of column c,
    // which is c - 2.
    EXPECT_NEAR(rolling.positions[c].x, static_cast<float>(c) - 2 + 0.7f * heights[c], 1e-5);
  }
  // Four cells of two triangles each give 8 triangles, or 24 indices.
  EXPECT_EQ(rolling.indices.size(), 8u * 3);
}

TEST_F(WaterPlanesTest, GridsThatCannotBeBuiltWriteNothing) {
  // Zero or negative sizes are refused, and so is any grid above 65536 vertices: 255 × 256 needs
  // 256 × 257 = 65792, and 65536 × 1 needs 131074.
  const std::pair<int64_t, int64_t> sizes[] = {{0, 4}, {4, 0}, {-1, 1}, {255, 256}, {65536, 1}};
  for (auto [columns, rows] : sizes) {
    EXPECT_FALSE(IsWaveGridSize(columns, rows)) << columns << " x " << rows;
    // A refused size leaves the freshly opened mesh with no vertices at all.
    EXPECT_TRUE(Grid(BuildWaveGrid, columns, rows, 0, 10, 10, 1, 1).positions.empty());
  }
  EXPECT_TRUE(IsWaveGridSize(255, 255));  // 65536 vertices exactly
}

TEST_F(WaterPlanesTest, APlaneOfATypeWithItsMaterialAndNode) {
  // The pond's {2, 2} grid gives 3 × 3 = 9 vertices. The flat type has {0, 3}, a grid with no
  // columns, and is refused later.
  special_effect_types.WaterPlaneTypes.FindOrAdd("pond") = {{2, 2}, {10, 10},   1, 0.2f,
                                                            0,      {0, 45, 0}, 0};
  special_effect_types.WaterPlaneTypes.FindOrAdd("flat") = {{0, 3}, {0, 0}, 0, 0, 0, {0, 0, 0}, 0};
  // The plane is placed at (1, 0, 2). Its node comes out at x 10 and z 20, with a y scale of 3.
  CreateWaterPlane("pond", 1, 0, 2, "box.png", 1, 3, 100, 0, 0);
  const WaterPlane& plane = *water_planes.WaterPlanes.First();
  const kengine::MeshData& mesh = *Model().meshes.at(plane.mesh);
  EXPECT_EQ(mesh.positions.size(), 9u);
  EXPECT_EQ(mesh.material->blending, 0);  // an opaque type: no alpha
  EXPECT_EQ(mesh.material->specular, PackColour(250, 250, 250));
  EXPECT_EQ(mesh.material->shininess, 20.0f);
  EXPECT_TRUE(mesh.material->layers.at(0).scroll_u == 0 && mesh.material->layers[0].scroll_v == 0);
  // The plane's node is the only node in the model, so the first entry is the one to check.
  const auto& [node, record] = *Model().nodes.begin();
  EXPECT_EQ(record.meshes.size(), 1u);
  const kengine::WorldTransform t =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, node));
  EXPECT_NEAR(t.position.x, 10, 1e-4);
  EXPECT_NEAR(t.position.z, 20, 1e-4);
  EXPECT_NEAR(t.scale.y, 3, 1e-5);
  EXPECT_NEAR(NodeX(node), 10, 1e-4);

  // A script material that the scripts do not hold, an unknown type, a grid of no columns.
  CreateWaterPlane("pond", 0, 0, 0, "Water/Missing", 1, 1, 0, 0, 0);
  // Of these three requests, only the missing material still makes a plane. The unknown type and
  // the zero-column grid make none, which leaves two planes.
  CreateWaterPlane("sea", 0, 0, 0, "box.png", 1, 1, 0, 0, 0);
  CreateWaterPlane("flat", 0, 0, 0, "box.png", 1, 1, 0, 0, 0);
  EXPECT_EQ(water_planes.WaterPlanes.Size(), 2);
  const kengine::MeshData& second = *Model().meshes.at(water_planes.WaterPlanes.Last()->mesh);
  // A material the scripts cannot supply falls back to the error.png texture rather than leaving
  // the plane without one.
  EXPECT_EQ(Model().textures.at(second.material->layers.at(0).texture).file, "error.png");
  EXPECT_EQ(ErrorLines(),
            (Texts{"! ! Can't get material : Water/Missing ! (string num 0) ",
                   "! ! Water plane type not configured : sea ! (string num 0) ",
                   "! Water plane type flat : grid 0 x 3 cannot be built ! (string num 0) "}));
}

}  // namespace
