// The values of a particle script that no emitter can run: both backends refuse a particle system
// holding one, before the engine (or OGRE) builds anything from it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/script_reader.h"

namespace kengine {

// Particles one system may hold at once.
constexpr int64_t kMaxParticleQuota = 10000;
// The largest size, speed, time, angle, force or rate of a particle system, either sign. With
// every value within it, what the emitters and affectors make of them over a particle's life
// (a force over the longest life, a speed over it, a growth rate) stays far inside a float: no
// particle's position or size, and no box around them, can overflow.
constexpr double kMaxParticleValue = 1e5;
// The shortest fixed step of a system's update, in seconds (0 is no fixed step): the engine runs
// as many steps a frame as fit into the frame's time.
constexpr double kMinIterationInterval = 0.001;

// Why word, a value of the statement key, cannot run, or "": a number with more after it ("nanx",
// "-1x": the engine would read its front and drop the rest), NaN, an infinity, a value beyond
// kMaxParticleValue, a negative size, rate, life, speed or time, a quota that is not a whole
// number up to kMaxParticleQuota, an inner size of a hollow emitter outside (0, 1), a fixed update
// step shorter than kMinIterationInterval, a renderer other than "billboard". Names (a material)
// and words that do not begin with a number (a choice) pass.
std::string ParticleValueFault(const std::string& key, const std::string& word);
// Why an emitter or affector (kind) of that type cannot be made, or "": a type the engine has no
// factory for.
std::string ParticleTypeFault(const std::string& kind, const std::string& type);
// Why the picture a ColourImage affector takes its colours from cannot be read, or "": missing
// from the resource locations, of a format the engine does not read, or damaged.
std::string ParticleImageFault(const std::string& name);

// The first of the faults above in a particle system's statements (its emitters and affectors
// included), or "".
std::string ParticleSystemFault(const ScriptStatement& system);

}  // namespace kengine
