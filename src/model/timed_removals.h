// Timed removals: entities that vanish after a while (loot of dead actors, pieces of destroyed
// turrets and battle units, props broken by shots), counted down by the frame.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct TimedRemoval {
  int64_t entity;
  int64_t countdown;  // frames left; handled when it falls below 0
};

struct TimedRemovalsState {
  List<TimedRemoval> TimedRemovals;  // in order of appending
};
// Owner: actors/timed_removals
inline TimedRemovalsState timed_removals;
