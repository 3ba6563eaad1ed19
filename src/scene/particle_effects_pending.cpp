#include "scene/particle_effects.h"

// Filled by the scene construction's particle effects: until then nothing is started.
int64_t SpawnParticleEffect(const std::string&, const std::string&, float, float, float, int64_t,
                            int8_t) {
  return 0;
}
