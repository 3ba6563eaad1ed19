/*
 * Each call advances the timed particle effects and the periodic particle sources by one step. An
 * expired effect frees its emitter, deletes its record and then reports its name and emitter
 * number through ParticleEffectReleased.
 */
#include "world/particles.h"

#include "platform/engine.h"
#include "scene/particles.h"
#include "services/sound_playback.h"

void UpdateParticleEffects() {
  Map<ParticleEffect>& effects = particles.ParticleEffects;
  for (effects.Reset(); ParticleEffect* effect = effects.Next();) {
    // A negative frames_left never expires. A count of 1 reaches 0 on this call and is freed at
    // once.
    if (effect->frames_left < 0 || --effect->frames_left > 0) continue;
    const int64_t emitter = effect->emitter;
    if (IsParticleEmitter(emitter)) FreeParticleEmitter(emitter);
    // The key is copied before DeleteCurrent removes the record, so the release notice still gets
    // the name.
    const std::string name = effects.CurrentKey();
    // The walk goes on from the record before the deleted one.
    effects.DeleteCurrent();
    ParticleEffectReleased(name, emitter);
  }
}

void UpdateParticleSources() {
  Map<ParticleSource>& sources = particles.ParticleSources;
  for (sources.Reset(); ParticleSource* source = sources.Next();) {
    // With period p the source fires every p + 1 calls, once the countdown falls below 0.
    if (--source->countdown >= 0) continue;
    source->countdown = source->period;
    // Building under the reserved number replaces the previous firing's emitter.
    GetScriptParticleEmitter(source->emitter, source->script);
    const auto& p = source->position;
    MoveParticleEmitter2(source->emitter, p[0], p[1], p[2], kSpaceWorld);
    if (!source->sound.empty() && source->sound != "none")
      PlayNamedSound3D(source->sound, p[0], p[1], p[2], 0);
  }
}
