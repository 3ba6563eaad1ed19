// Fog-group types: drifting clouds of fading billboards that a scene places at a point.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct FogGroupType {
  float width;
  float height;
  std::string texture;
  int64_t max_elements;
  int64_t add_element_delay;
  int64_t max_transparent;
  int64_t start_alpha;  // no key fills it
  float move_speed_xz;
  float move_speed_y;
  float transparent_speed;
  int8_t y_move_flag;  // 1 up, -1 down, 0 up at a random part of the speed
};

struct FogGroupTypesState {
  Map<FogGroupType> FogGroupTypes;
  // A block without its end key ends after this many lines and one more.
  int64_t fog_group_line_limit = 1000;
};
// Owner: defs/fog_group_types
inline FogGroupTypesState fog_group_types;
