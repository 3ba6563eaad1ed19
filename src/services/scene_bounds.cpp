#include "services/scene_bounds.h"

#include <cmath>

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

bool SceneHasBounds() {
  return StaticWorldBoundingBox(kBoxMaxY) > StaticWorldBoundingBox(kBoxMinY);
}

float SceneFallLevel() { return StaticWorldBoundingBox(kBoxMinY) - kFallMargin; }

bool InsideSceneBounds(float x, float y, float z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
  if (!SceneHasBounds()) return true;
  return y >= SceneFallLevel() && Within(x, kBoxMinX, kBoxMaxX) && Within(y, kBoxMinY, kBoxMaxY) &&
         Within(z, kBoxMinZ, kBoxMaxZ);
}
