/*
 * Builds water planes: a flat grid mesh whose vertices follow a sine wave, with its own material,
 * placed through a scene node. CreateWaterPlane looks up the type, checks the grid size, makes the
 * material, records the WaterPlane and writes the first grid at phase 0. BuildWaveGrid and
 * BuildRollingWaveGrid write a grid into the mesh being built, which CreateWaterPlane opens with
 * CreateMesh3 and closes with FinishMesh. ClearWaterPlanes drops the records.
 */
#include "scene/water_planes.h"

#include <cmath>

#include "core/colour.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/special_effect_types.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "services/resource_cache.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

void WriteGrid(int64_t columns, int64_t rows, float phase, int64_t column_step, int64_t row_step,
               float amplitude, int64_t texture_repeat, float lean) {
  // A size that IsWaveGridSize refuses writes nothing.
  if (!IsWaveGridSize(columns, rows)) return;
  const double c_half = static_cast<double>(columns) / 2.0;
  const double r_half = static_cast<double>(rows) / 2.0;
  const double repeat = static_cast<double>(texture_repeat);
  for (int64_t r = 0; r <= rows; ++r) {
    for (int64_t c = 0; c <= columns; ++c) {
      // The wave angle is in degrees. With phase 0, column_step 45 and row_step 0, column 2 sits
      // at 90 degrees and its height equals the amplitude.
      const double angle = (phase + static_cast<double>(c) * static_cast<double>(column_step) +
                            static_cast<double>(r) * static_cast<double>(row_step)) *
                           kDegToRad;
      const double h = std::sin(angle) * amplitude;
      // The grid is centred on the origin: 4 columns run x from -2 to 2. lean shifts each vertex
      // along x by lean times its height.
      MeshVertex(static_cast<float>(static_cast<double>(c) - c_half + lean * h),
                 static_cast<float>(h), static_cast<float>(static_cast<double>(r) - r_half));
      MeshNormal(0.0f, 1.0f, 0.0f);
      MeshTexCoord(static_cast<float>(repeat * static_cast<double>(c) / columns),
                   static_cast<float>(repeat * static_cast<double>(r) / rows));
    }
  }
  for (int64_t r = 0; r < rows; ++r) {
    for (int64_t c = 0; c < columns; ++c) {
      // Vertex c of row r has index c + (columns + 1) * r. With 2 columns, the first cell gives
      // faces 3,1,0 and 1,3,4.
      const int64_t a = c + (columns + 1) * (r + 1);
      const int64_t b = c + (columns + 1) * r;
      MeshFace(a, b + 1, b);
      MeshFace(b + 1, a, a + 1);
    }
  }
}

// The plane's material under a new number: a texture file, or a script material (the error
// texture when the scripts have none of that name).
int64_t MakeWaterMaterial(const WaterPlaneType& type, const std::string& text, int64_t alpha) {
  const int64_t material = TakeMaterialNumber();
  // A dot marks a texture file name; text without one is a script material name.
  if (text.find('.') != std::string::npos) {
    FetchTexture(text, 0);
    CreateMaterial(material, TextureID(number_pools.texture_number));
    MaterialCullingMode(material, 1);
    // Alpha blending and the alpha argument apply only when the type's alpha is above 0.
    if (type.alpha > 0) {
      MaterialBlendingMode(material, 3);
      SetMaterialColor(material, 0, PackColour(255, 255, 255, alpha));
    }
    SetMaterialColor(material, 1, PackColour(250, 250, 250));
    MaterialShininess(material, 20.0f);
  } else if (GetScriptMaterial(material, text) == 0) {
    WriteLog("! ! Can't get material : " + text + " !");
    MakeErrorMaterial(material);
  }
  return material;
}

}  // namespace

bool IsWaveGridSize(int64_t columns, int64_t rows) {
  if (columns < 1 || rows < 1) return false;
  // Checked before multiplying: sizes come from data files.
  if (columns >= kMaxWaveGridVertices || rows >= kMaxWaveGridVertices) return false;
  return (columns + 1) * (rows + 1) <= kMaxWaveGridVertices;
}

void CreateWaterPlane(const std::string& type_name, float x, float y, float z,
                      const std::string& material_text, int64_t texture_repeat, float scale,
                      int64_t alpha, float scroll_u, float scroll_v) {
  const WaterPlaneType* type = special_effect_types.WaterPlaneTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Water plane type not configured : " + type_name + " !");
    return;
  }
  const int64_t columns = type->subdivide[0], rows = type->subdivide[1];
  // Checked before any material or mesh number is taken, so a bad type uses none.
  if (!IsWaveGridSize(columns, rows)) {
    WriteLog("! Water plane type " + type_name + " : grid " + std::to_string(columns) + " x " +
             std::to_string(rows) + " cannot be built !");
    return;
  }
  const int64_t material = MakeWaterMaterial(*type, material_text, alpha);
  // Scrolling starts only when either speed is nonzero.
  if (scroll_u != 0.0f || scroll_v != 0.0f) ScrollMaterial(material, scroll_u, scroll_v, 1);

  WaterPlane& plane = water_planes.WaterPlanes.Append();
  plane.mesh = TakeSceneMeshNumber();
  plane.columns = columns;
  plane.rows = rows;
  plane.column_step = type->wave_period[0];
  plane.row_step = type->wave_period[1];
  plane.phase_speed = type->wave_speed;
  plane.amplitude = type->wave_high;
  plane.texture_repeat = texture_repeat;
  plane.scale = scale;
  plane.rolling = type->flag;
  // Phase 0 matches the first grid, which is written just below.
  plane.phase = 0.0f;

  CreateMesh3(plane.mesh, 4, 1);
  BuildWaveGrid(columns, rows, 0.0f, plane.column_step, plane.row_step, plane.amplitude,
                texture_repeat);
  FinishMesh(0);
  SetMeshMaterial(plane.mesh, MaterialID(material));

  const float ws = world_values.world_scale;
  const int64_t node = ++number_pools.node_number;
  CreateNode(node);
  AttachNodeObject(node, MeshID(plane.mesh));
  // The node scale is the line's scale alone; the world scale applies only to the place.
  ScaleNode(node, scale, scale, scale);
  MoveNode2(node, x * ws, y * ws, z * ws, kSpaceWorld);
  RotateNode(node, type->rotate[0], type->rotate[1], type->rotate[2]);
}

void BuildWaveGrid(int64_t columns, int64_t rows, float phase, int64_t column_step,
                   int64_t row_step, float amplitude, int64_t texture_repeat) {
  WriteGrid(columns, rows, phase, column_step, row_step, amplitude, texture_repeat, 0.0f);
}

void BuildRollingWaveGrid(int64_t columns, int64_t rows, float phase, int64_t column_step,
                          int64_t row_step, float amplitude, int64_t texture_repeat) {
  // A lean of 0.7 moves a crest of height 1 by 0.7 along x.
  WriteGrid(columns, rows, phase, column_step, row_step, amplitude, texture_repeat, 0.7f);
}

// Only the records go; meshes and nodes are left as they are.
void ClearWaterPlanes() { water_planes.WaterPlanes.Clear(); }
