// Engine start and release, the world render with its physics step, status figures, and the
// scene-wide settings: ambient light, fog and shadows.
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/engine/internal.h"
#include "platform/platform.h"
#include "platform/system.h"

using namespace kengine;

namespace {

constexpr float kDefaultStep = 1.0f / 60.0f;

// Materials that are always there: the renderer's own defaults.
bool BuiltInMaterial(const std::string& name) {
  return name.empty() || name == "BaseWhite" || name == "BaseWhiteNoLighting";
}

// A mesh file shown with its own materials: a material it names that no script defines shows as
// the plain default, so the log says so, once per name.
void CheckMeshMaterials(MeshData& mesh) {
  mesh.materials_checked = true;
  EngineModel& s = engine_model();
  for (const std::string& name : mesh.submesh_materials)
    if (!BuiltInMaterial(name) && !s.script_materials.count(name) &&
        s.missing_materials.insert(name).second)
      platform_log("! ! Material not found : " + name + " , named by mesh " + mesh.file + " !");
}

void CheckShownMaterials(MeshData* mesh, const MaterialData* own) {
  if (mesh && !own && !mesh->material && !mesh->materials_checked &&
      mesh->shape == MeshShape::kFile)
    CheckMeshMaterials(*mesh);
}

int64_t Render(float physics_seconds) {
  EngineModel& s = engine_model();
  PhysicsStep(s.physics_enabled ? physics_seconds : 0);
  // Animations run on the clock (virtual in headless runs), not on the physics step.
  int64_t now = clock_ms();
  int64_t elapsed = s.last_render_ms < 0 ? 0 : now - s.last_render_ms;
  s.last_render_ms = now;
  AdvanceAnimations(static_cast<float>(elapsed) / 1000.0f);
  s.last_batches = 0;
  s.last_triangles = 0;
  for (const auto& [number, e] : s.entities)
    if (!e.hidden && e.mesh) {
      ++s.last_batches;
      s.last_triangles += static_cast<int64_t>(e.mesh->indices.size() / 3);
      CheckShownMaterials(e.mesh.get(), e.material.get());
    }
  for (const auto& [number, node] : s.nodes)
    for (const std::shared_ptr<MeshData>& mesh : node.meshes)
      CheckShownMaterials(mesh.get(), nullptr);
  ++s.frames_rendered;
  backend().RenderScene();
  return s.render_rate;
}

}  // namespace

int engine_start(int64_t flags, int64_t interface_version) {
  EngineModel& s = engine_model();
  s.started = true;
  s.start_flags = flags;
  s.interface_version = interface_version;
  return 1;
}

void engine_release() { engine_model_reset(); }

void EngineAntialiasing(int64_t mode) { engine_model().antialiasing = mode; }

int64_t RenderWorld() { return Render(kDefaultStep); }

int64_t RenderWorld2(float step_ms) {
  return Render(step_ms >= 1 ? step_ms / 1000.0f : kDefaultStep);
}

float Engine3DStatus(int64_t code) {
  const EngineModel& s = engine_model();
  switch (code) {
    case kStatusMaxFps:
      return s.fps_max;
    case kStatusAverageFps:
      return s.fps_average;
    case kStatusBatches:
      return static_cast<float>(s.last_batches);
    case kStatusTriangles:
      return static_cast<float>(s.last_triangles);
    default:
      return 0;
  }
}

void engine_set_screen_size(int width, int height) {
  if (width < 1 || height < 1) return;
  engine_model().screen_width = width;
  engine_model().screen_height = height;
}

void AmbientColor(int64_t colour) { engine_model().scene.ambient = colour; }

void Fog(int64_t colour, float density, float start, float end) {
  SceneSettings& s = engine_model().scene;
  s.fog = true;
  s.fog_colour = colour;
  s.fog_density = density;
  s.fog_start = start;
  s.fog_end = end;
}

void WorldShadows(int64_t mode) { engine_model().scene.shadow_mode = mode; }

void WorldShadows4(int64_t mode, float far_distance, int64_t colour, int64_t texture_size) {
  SceneSettings& s = engine_model().scene;
  s.shadow_mode = mode;
  s.shadow_far = far_distance;
  s.shadow_colour = colour;
  s.shadow_texture_size = texture_size;
}
