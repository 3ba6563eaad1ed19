// Particle effects: emitters started at once from a particle script, recorded by name in
// ParticleEffects so that others can move, stop or free them.
#pragma once

#include <cstdint>
#include <string>

#include "model/particle_effects.h"

// Starts an emitter of the script at (x, y, z), multiplied by the world scale when scale is 1, for
// frames frames (-1: until its owner frees it). The name "any" stands for a new unique name.
// Returns the emitter number.
int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale);
