// The enhancements bought for the hero at the enhancement stations: the level of each property
// and the bonus it gives. Kept for the whole run; the saved game writes the levels.
#pragma once

#include <cstdint>

#include "core/containers.h"

// The level bought of one enhancement property and the bonus it gives.
struct EnhancementLevel {
  int64_t level;
  float value;
};

struct EnhancementsState {
  Map<EnhancementLevel> EnhancementLevels;  // key: enhancement property name
};
// Owner: actors/enhancements
inline EnhancementsState enhancements;
