// The world collisions of the last checked frame: for each first entity of a touching pair, the
// entity it touched and where, so that triggers look a contact up by entity.
#pragma once

#include <array>
#include <cstdint>

#include "core/containers.h"

struct CollisionContact {
  int64_t other_entity;
  std::array<float, 3> contact_point;
};

struct CollisionsState {
  Map<CollisionContact> CollisionContacts;  // key: the first entity's number in decimal
};
inline CollisionsState collisions;
