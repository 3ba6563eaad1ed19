// Suns and moons of the scene: each a light on an orbit in the vertical x-y plane, with an optional
// model and lens flare, whose place and colour follow the day angle.
#pragma once

#include <array>
#include <cstdint>

#include "core/containers.h"
#include "core/vec3.h"

struct DayOrbitLight {
  std::array<float, 2> orbit_centre;  // x, y
  std::array<float, 2> orbit_radius;  // along x and y
  float height;                       // the light's z
  int64_t lens_flare;                 // effect number; 0 = none
  int64_t node;                       // node carrying the flare; 0 = none
  int64_t entity;                     // the body's model; 0 = none
  float phase;                        // added to the day angle
  int64_t light;
  std::array<int64_t, 3> max_colour;
  Vec3 look_at;
  int8_t shadows_off;
  std::array<int64_t, 3> colour;        // current colour
  std::array<float, 2> orbit_position;  // current x, y
  Vec3 colour_rate;                     // max_colour / 90
  Vec3 entity_rotation;                 // added to the model every frame, degrees
};

struct DayOrbitLightsState {
  Map<DayOrbitLight> DayOrbitLights;  // key: the env_sun name
};
// Owner: scene/day_orbit_lights
inline DayOrbitLightsState day_orbit_lights;
