#include "services/scene_bounds.h"

#include <cmath>

#include "model/data_model.h"
#include "model/game_start.h"
#include "platform/engine.h"

namespace {

// A body this far below the lowest static body stands on nothing the scene holds.
constexpr float kFallMargin = 20.0f;
// Room around the scene's box for what flies or jumps above and beside it.
constexpr float kOuterMargin = 100.0f;

bool Within(float v, int64_t low, int64_t high) {
  return v >= StaticWorldBoundingBox(low) - kOuterMargin &&
         v <= StaticWorldBoundingBox(high) + kOuterMargin;
}

}  // namespace

// A flat scene (a ground plane alone) has bounds too: only a scene without static bodies has none.
bool SceneHasBounds() {
  for (int axis = 0; axis < 3; ++axis)
    if (StaticWorldBoundingBox(kBoxMax[axis]) > StaticWorldBoundingBox(kBoxMin[axis])) return true;
  return false;
}

float SceneFallLevel() {
  if (SceneHasBounds()) return StaticWorldBoundingBox(kBoxMinY) - kFallMargin;
  return hero_start.hero_start_y * world_values.world_scale - kFallMargin;
}

bool InsideSceneBounds(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  if (!SceneHasBounds()) return true;
  return y >= SceneFallLevel() && Within(x, kBoxMinX, kBoxMaxX) && Within(y, kBoxMinY, kBoxMaxY) &&
         Within(z, kBoxMinZ, kBoxMaxZ);
}

bool OverSceneGround(int64_t body, float x, float y, float z) {
  if (!SceneHasBounds()) return true;
  return RayCollideExcept(x, y, z, x, SceneFallLevel(), z, body, -1) >= 0;
}
