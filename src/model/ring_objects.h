// The lying debris pieces, oldest first: the list keeps their number bounded.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct RingObjectsState {
  List<int64_t> DebrisEntities;
};
// Owner: scene/ring_objects
inline RingObjectsState ring_objects;
