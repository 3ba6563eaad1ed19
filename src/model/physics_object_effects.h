// The particle emitters and the light that follow a physics body, keyed by the body's entity
// number in decimal; a lifetime removes the body with them.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct PhysicsObjectEffect {
  int64_t entity;
  List<int64_t> emitters;
  int64_t light;     // 0 or less: none
  int64_t lifetime;  // frames left; -1 unlimited
};

struct PhysicsObjectEffectsState {
  Map<PhysicsObjectEffect> PhysicsObjectEffects;
};
// Owner: world/physics_object_effects
inline PhysicsObjectEffectsState physics_object_effects;
