// The pick rays from the main camera: the catch ray finds what the hero may take or use, the aim
// ray the turret the crosshair marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct PickRaysState {
  int64_t pick_ray_countdown = 0;  // 6 down to -1: the rays go out once every seven passes
  int64_t pick_hit_entity = 0;     // what the catch ray hit; negative = nothing
  float catch_distance = 0.0f;
  int64_t catch_target_valid = 0;  // a movable body within reach of the gravity catcher
  int64_t catch_target_entity = 0;
  std::string picked_object_type;  // of the placed object hit; empty when none
  int64_t pick_entity = 0;  // the catch ray's hit, or its last find while the view stays on it
  std::array<float, 3> pick_point{};  // where the catch ray last hit, from the hit entity's place
  int64_t aim_ray_entity = 0;
  int64_t aimed_turret_entity = 0;  // the living turret the aim ray hit last
  int64_t aimed_turret_timer = 0;   // frames it stays marked
  float pick_orbit_x = 0.0f;        // circles the origin so the catch ray scans around the view
  float pick_orbit_y = 0.0f;
};
// Owner: game/pick_rays
inline PickRaysState pick_rays;
