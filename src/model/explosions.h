// Explosion hits waiting to be applied: one entry per body that stood within an explosion's
// radius, applied and emptied later in the same frame.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct PendingExplosionDamage {
  std::string object_type;  // of the body in range
  int64_t entity;
  float damage;  // the explosion's full damage
  float distance;
  float radius;
  Vec3 centre;
};

struct ExplosionsState {
  List<PendingExplosionDamage> PendingExplosionDamages;
};
// Owner: actors/explosions
inline ExplosionsState explosions;
