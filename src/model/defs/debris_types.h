// Debris-piece groups: which objects fly apart when something breaks, how many, how large, where
// and how hard.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct PiecesGroup {
  List<std::string> objects_list;  // object types; each piece takes one at random
  std::array<float, 2> scale_min_max;
  Vec3 add_shift;                      // random offset bound per axis, either sign
  std::array<int64_t, 2> num_min_max;  // piece count bounds
  Vec3 add_impulse;                    // random impulse bound per axis, either sign
  Vec3 direction;                      // fixed impulse
  float piece_center_shift;
};

struct DebrisTypesState {
  Map<PiecesGroup> PiecesGroups;
};
// Owner: defs/debris_types
inline DebrisTypesState debris_types;
