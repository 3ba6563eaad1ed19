// Particle effects from the engine's particle scripts: an effect starts its emitter at once and
// lives for a number of frames or until its owner frees it; a source is re-fired by the frame at
// its period with an optional sound. Both are kept by name.
#pragma once

#include <cstdint>
#include <string>

#include "model/particles.h"

// True when the resources hold a particle system of that name; otherwise logs
// "! ! Can't get particle system : <script> !", once a run for each script.
bool IsParticleScript(const std::string& script);

// The name "any" (any letter case) becomes the text given + the next free running number.
std::string UniqueEffectName(const std::string& name);
// The prefix + the next running number (1 ... 2000, then 1 again) that no effect or source holds.
std::string NumberedEffectName(const std::string& prefix);

// Starts the emitter of the script at x, y, z (data units multiplied by the world scale when
// scale is 1, else world units) for `frames` frames (-1: until its owner frees it) and records it
// under the name. The emitter number, or 0 when the resources hold no such script (logged as
// IsParticleScript logs it). The emitter of an earlier effect of that name is freed when it was
// timed or the name is not an "any" name (the endless emitter of an "any" name is its starter's to
// free).
int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale);
// Records a source that the frame fires every `period` frames, reserving its emitter number. A
// script the resources do not hold is logged and records nothing.
void RegisterParticleSource(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t period, const std::string& sound, int8_t scale);

// The owner is done with the named effect: its emitter is freed and the effect forgotten.
void FreeParticleEffect(const std::string& name);
// Forgets the named effect if it still holds the emitter (a later effect may have taken the name);
// the emitter itself is its owner's to free.
void ForgetParticleEffect(const std::string& name, int64_t emitter);
// Whoever deleted the named effect's record says so: its name and, once freed, its emitter number
// can be handed out again.
void ParticleEffectReleased(const std::string& name, int64_t emitter);
// The scene teardown's part, once the emitters are freed: the effects, the sources and the scripts
// found missing go (the next scene reports them again). The running number of the names goes on.
void ClearParticles();
