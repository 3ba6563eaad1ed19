// The world labels (damage numbers) alive in the scene, with their billboards and materials.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct WorldLabel {
  int64_t group;     // billboard group, from the label pool (200 ... 300)
  int64_t material;  // texture and material, from the instance pool (2500 ... 2999)
  float x, y, z;     // world position
  float alpha;
};

struct WorldLabelsState {
  List<WorldLabel> WorldLabels;
};
// Owner: services/world_labels
inline WorldLabelsState world_labels;
