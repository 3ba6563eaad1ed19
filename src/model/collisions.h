// The world collisions of the last checked frame: the touching pairs as the physics reported them
// and, for each first entity of a pair, the entity it touched and where, so that triggers look a
// contact up by entity; with the countdowns of the collision sounds.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "core/vec3.h"

struct ContactPair {
  int64_t first_entity;
  int64_t second_entity;
};

struct CollisionContact {
  int64_t other_entity;
  Vec3 contact_point;
};

struct CollisionsState {
  List<ContactPair> ContactPairs;
  Map<CollisionContact> CollisionContacts;  // key: the first entity's number in decimal
  int64_t collide_sound_countdown = 0;      // frames until the next collision sound may play
  int64_t race_hit_sound_countdown = 0;     // frames until the next race hit sound may play
  // The last push given to the racing hero.
  float impulse_x = 0.0f;
  float impulse_y = 0.0f;
  float impulse_z = 0.0f;
};
// Owner: actors/world_collisions
inline CollisionsState collisions;
