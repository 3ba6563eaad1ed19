// Effect areas: places where a random particle effect bursts at random intervals around a point.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct EffectArea {
  Vec3 position;  // data units; the burst scales them
  int64_t spread_x;
  float spread_y;
  float spread_z;
  int64_t countdown;  // frames to the next burst; 0 after loading
  int64_t interval;
  int64_t particle_frames;
  List<std::string> particles;  // particle scripts, one picked per burst
};

struct EffectAreasState {
  List<EffectArea> EffectAreas;
};
// Owner: scene/effect_keywords, world/effect_areas
inline EffectAreasState effect_areas;
