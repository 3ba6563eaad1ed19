/*
 * Builds a mirror from one create_mirror line. It makes a new camera at the scene point, a render
 * texture fed by that camera, and a plane entity at the same point whose material shows that
 * texture.
 */
#include "scene/mirror.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "scene/scene_line_check.h"

namespace {

// A render texture larger than this costs more memory than any mirror is worth.
constexpr int64_t kMaxMirrorTexture = 4096;

}  // namespace

void CreateMirror(const std::string& value) {
  if (!CheckSceneLine(value, ",", 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kPlace, {3, 4, 5, 11, 12, 13}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kTurn, {6, 7, 8}) ||
      !CheckSceneMeasures(value, ",", SceneMeasure::kWorldPlace, {9, 10}))
    return;
  const int64_t width = IntegerField(value, 1), height = IntegerField(value, 2);
  // A width of 0 or 5000 is logged and skipped before any camera, texture or mesh number is taken.
  if (width < 1 || height < 1 || width > kMaxMirrorTexture || height > kMaxMirrorTexture) {
    WriteLog("! Scene line skipped : create_mirror=" + value + " (texture size outside 1 ... " +
             std::to_string(kMaxMirrorTexture) + ") !");
    return;
  }
  const float ws = world_values.world_scale;
  const int64_t camera = TakeCameraNumber();
  CreateCamera(camera, 0.0f, 0.0f, 100.0f, 100.0f);
  CameraFOV(camera, 45.0f);
  // The camera position and the look-at point are scaled by the world scale; the plane size fields
  // 9 and 10 and the angles are not.
  const float x = FloatField(value, 3) * ws, y = FloatField(value, 4) * ws,
              z = FloatField(value, 5) * ws;
  MoveCamera2(camera, x, y, z, kSpaceWorld);
  CameraLookAt(camera, FloatField(value, 11) * ws, FloatField(value, 12) * ws,
               FloatField(value, 13) * ws);
  const int64_t texture = TakeSceneTextureNumber();
  CreateRenderTexture3(texture, CameraID(camera), width, height, 1);
  const int64_t mesh = TakeSceneMeshNumber();
  CreatePlane(mesh, FloatField(value, 9), FloatField(value, 10), 1, 1, 1.0f, 1.0f);
  const int64_t material = TakeMaterialNumber();
  // The material is made from the render texture's number, so the plane shows what the mirror
  // camera renders.
  CreateMaterial(material, TextureID(texture));
  MaterialCullingMode(material, 1);
  DisableMaterialLighting(material, 1);
  const int64_t entity = TakeEntityNumber();
  // The entity stands at the camera's scaled position, so the mirror camera looks out from the
  // plane's position.
  CreateEntity2(entity, MeshID(mesh), MaterialID(material), x, y, z);
  RotateEntity2(entity, FloatField(value, 6), FloatField(value, 7), FloatField(value, 8),
                kSpaceWorld);
}
