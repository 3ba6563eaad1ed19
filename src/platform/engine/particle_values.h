// The values of a particle script that no emitter can run: both backends refuse a particle system
// holding one, before the engine (or OGRE) builds anything from it.
#pragma once

#include <cstdint>
#include <string>

namespace kengine {

// Particles one system may hold at once.
constexpr int64_t kMaxParticleQuota = 10000;
// The largest size, speed, time, angle, force or rate of a particle system, either sign. With
// every value within it, what the emitters and affectors make of them over a particle's life
// (a force over the longest life, a speed over it, a growth rate) stays far inside a float: no
// particle's position or size, and no box around them, can overflow.
constexpr double kMaxParticleValue = 1e5;

// Why word, a value of the statement key, cannot run, or "": a number with more after it ("nanx",
// "-1x": the engine would read its front and drop the rest), NaN, an infinity, a value beyond
// kMaxParticleValue, a negative size, rate, life, speed or time, or a quota that is not a whole
// number up to kMaxParticleQuota. Names (a material, a renderer) and words that do not begin with
// a number (a choice) pass.
std::string ParticleValueFault(const std::string& key, const std::string& word);

}  // namespace kengine
