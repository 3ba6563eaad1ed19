/*
 * Ends a view ray and projects it: ViewRayScreenDrop casts the ray from the origin with ViewRayEnd
 * and turns the offset of its angle from the pitch into pixels through the field of view.
 */
#include "services/view_rays.h"

#include <cmath>

#include "core/random_geometry.h"

namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

}  // namespace

void ViewRayEnd(float& x, float& y, float& z, float yaw, float pitch, float distance,
                float ang_kf) {
  MoveByAngle3D(x, y, z, yaw, pitch, distance);
  y += pitch / ang_kf;
}

float ViewRayScreenDrop(float pitch, float distance, float ang_kf, float fov_degrees,
                        int64_t screen_height) {
  if (ang_kf == 0.0f || !(fov_degrees >= 1.0f && fov_degrees <= 179.0f) || !(distance > 0.0f))
    return 0.0f;
  // The ray keeps the view's heading, so only its angle above the level differs from the view's.
  float x = 0.0f, y = 0.0f, z = 0.0f;
  ViewRayEnd(x, y, z, 0.0f, pitch, distance, ang_kf);
  const float ray = std::atan2(y, distance);
  const float off_view = ray - pitch * kDegToRad;
  const float half_height = static_cast<float>(screen_height) / 2.0f;
  // Example: a 90 degree view on a 600 pixel screen gives tan 45° = 1, so an offset of -0.1 rad
  // lands about 30 pixels below the centre.
  return -half_height * std::tan(off_view) / std::tan(fov_degrees / 2.0f * kDegToRad);
}
