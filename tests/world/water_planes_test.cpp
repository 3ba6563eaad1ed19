// Water planes per frame: the phase advances and wraps once past 360, and the grid's heights follow
// it.
#include "world/water_planes.h"

#include <cmath>

#include "ambience_fixture.h"
#include "scene/water_planes.h"

namespace {

// Each Plane call appends a record and builds its mesh, so tests can hold several planes whose
// meshes are numbered 1, 2, 3 in append order.
class WaterPlanesTest : public AmbienceTest {
 protected:
  // A plane of 2 x 1 cells, a quarter wave per column, amplitude 1.
  static WaterPlane& Plane(float phase, float speed, int8_t rolling = 0) {
    WaterPlane& plane = water_planes.WaterPlanes.Append();
    // The mesh number is the plane's 1-based position in the list, taken right after the append.
    plane.mesh = water_planes.WaterPlanes.Size();
    plane.columns = 2;
    plane.rows = 1;
    plane.column_step = 90;
    plane.row_step = 0;
    plane.phase_speed = speed;
    plane.amplitude = 1;
    plane.texture_repeat = 1;
    plane.phase = phase;
    plane.rolling = rolling;
    CreateMesh3(plane.mesh, 4, 1);
    // The grid is built at the starting phase with the record's own sizes, steps and amplitude, so
    // the mesh matches what an update would write.
    BuildWaveGrid(2, 1, phase, 90, 0, 1, 1);
    FinishMesh(0);
    return plane;
  }
  static const kengine::MeshData& Mesh(int64_t n) { return *Model().meshes.at(n); }
};

// With speed 5 from 358, the phase reaches 363 and drops to 3, then 8; with speed 2, 360 itself
// stays, then 362 becomes 2.
TEST_F(WaterPlanesTest, ThePhaseAdvancesAndLosesOneTurnOncePast360) {
  struct Case {
    float speed, phase;
    std::vector<float> phases;
  } cases[] = {
      {5, 358, {3, 8}},
      {2, 358, {360, 2}},
      {0, 90, {90, 90}},
      {-3, 1, {-2, -5}},  // no wrap below 0: the waves run backwards
  };
  for (const Case& c : cases) {
    // Emptying the list keeps one plane per case.
    water_planes.WaterPlanes.Clear();
    WaterPlane& plane = Plane(c.phase, c.speed);
    for (float want : c.phases) {
      UpdateWaterPlanes();
      EXPECT_FLOAT_EQ(plane.phase, want) << c.speed << " from " << c.phase;
    }
  }
}

TEST_F(WaterPlanesTest, TheGridIsRewrittenAtTheNewPhase) {
  const WaterPlane& plain = Plane(0, 30);
  const WaterPlane& rolling = Plane(0, 30, 1);
  const WaterPlane& other = Plane(0, 30, 2);
  const uint64_t revision = Mesh(plain.mesh).revision;
  UpdateWaterPlanes();
  EXPECT_EQ(Mesh(plain.mesh).revision, revision + 1);
  for (const WaterPlane* plane : {&plain, &rolling, &other}) {
    const kengine::MeshData& m = Mesh(plane->mesh);
    // Three columns by two rows give 6 vertices; 2 cells of 2 triangles give 12 indices.
    ASSERT_EQ(m.positions.size(), 6u);
    EXPECT_EQ(m.indices.size(), 12u) << "the same triangles";
    for (int64_t c = 0; c <= 2; ++c) {
      // One update moves the phase to 30, so column 1 expects sin 120° ≈ 0.866.
      const float h = std::sin((30.0f + 90.0f * static_cast<float>(c)) * 3.14159265f / 180.0f);
      const kengine::Vec3& v = m.positions[static_cast<size_t>(c)];
      EXPECT_NEAR(v.y, h, 1e-5);
      // Only the rolling plane leans its crests along the columns.
      const float lean = plane->rolling == 1 ? 0.7f * h : 0.0f;
      EXPECT_NEAR(v.x, static_cast<float>(c) - 1.0f + lean, 1e-5);
    }
  }
}

TEST_F(WaterPlanesTest, APlaneWhoseMeshIsGoneIsSkipped) {
  WaterPlane& plane = Plane(0, 10);
  FreeMesh(plane.mesh);
  UpdateWaterPlanes();
  EXPECT_EQ(IsMesh(plane.mesh), 0);
  // The phase still advances although the missing mesh is not rewritten.
  EXPECT_EQ(plane.phase, 10.0f);
}

}  // namespace
