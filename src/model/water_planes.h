// Water planes: generated grid meshes whose vertices the frame lifts and lowers in a sine wave.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct WaterPlane {
  int64_t mesh;
  int64_t columns;
  int64_t rows;
  int64_t column_step;  // degrees of phase per column
  int64_t row_step;     // degrees of phase per row
  float phase_speed;    // degrees per frame
  float amplitude;
  int64_t texture_repeat;
  float scale;
  float phase;
  int8_t rolling;  // 1: the crests lean with their height
};

struct WaterPlanesState {
  List<WaterPlane> WaterPlanes;  // in creation order
};
// Owner: scene/water_planes, world/water_planes
inline WaterPlanesState water_planes;
