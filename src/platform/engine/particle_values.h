// The values of a particle script that no emitter can run: both backends refuse a particle system
// holding one, before the engine (or OGRE) builds anything from it.
#pragma once

#include <cstdint>
#include <string>

namespace kengine {

// Particles one system may hold at once.
constexpr int64_t kMaxParticleQuota = 10000;

// Why word, a value of the statement key, cannot run, or "": NaN, an infinity, a negative size,
// rate, life, speed or time, or a quota above kMaxParticleQuota. Words that are no number pass.
std::string ParticleValueFault(const std::string& key, const std::string& word);

}  // namespace kengine
