// The particle effects of the scene, keyed by effect name: emitters started from particle scripts,
// timed or kept until their owner frees them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct ParticleEffect {
  int64_t emitter;  // engine emitter number
  std::string script;
  std::array<float, 3> position;
  int64_t frames_left;  // -1: until the owner frees it
};

struct ParticleEffectsState {
  Map<ParticleEffect> ParticleEffects;
};
inline ParticleEffectsState particle_effects;
