// Particle effects from the engine's particle scripts: an effect starts its emitter at once and
// lives for a number of frames or until its owner frees it.
#pragma once

#include <cstdint>
#include <string>

// Starts the emitter of the script at x, y, z (data units multiplied by the world scale when
// scale is 1, else world units) for `frames` frames (-1: until its owner frees it) and records it
// under the name. The emitter number, or 0 when the resources hold no such script (logged).
int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale);
