// The lights made from light types: dynamic lights that may flicker, keyed by their light number,
// and the temporary lights of hits and explosions that flash up and fade out.
#pragma once

#include <array>
#include <cstdint>

#include "core/containers.h"
#include "core/vec3.h"

struct FlickerLight {
  int64_t light;
  int64_t flicker_period;            // above 0: the light flickers
  std::array<int64_t, 3> amplitude;  // colour / flicker divisor; 0 without a divisor
  int64_t countdown;                 // frames to the next flicker change
  std::array<int64_t, 3> base_colour;
};

struct TempLight {
  int64_t light;  // from the temporary-light pool
  int64_t life;
  int64_t start_delay;
  int64_t fade_delay;
  Vec3 fade_step;  // taken from the colour each fading frame
  Vec3 colour;
};

struct SceneLightsState {
  Map<FlickerLight> FlickerLights;  // key: the light number in decimal
  List<TempLight> TempLights;
  // One factor for all flickering lights: whichever light's countdown runs out draws it anew.
  float flicker_factor = 0.0f;
};
// Owner: scene/type_lights, world/flicker_lights, world/temp_lights
inline SceneLightsState scene_lights;
