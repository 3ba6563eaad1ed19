/*
 * Keeps three kinds of scene particle records running, one step per call: timed effects in
 * particles.ParticleEffects, periodic sources in particles.ParticleSources, and random bursts from
 * effect_areas.EffectAreas. Timed effects count their frames down and then free their emitter and
 * record. Sources rebuild their emitter under the same number at each period and may play a sound
 * there. Areas re-arm a random countdown and, when it runs out, Burst spawns one randomly chosen
 * script within the area's spread.
 */
#include "world/particle_updates.h"

#include "core/random_geometry.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/sound_playback.h"

namespace {

void Burst(EffectArea& area) {
  // The countdown is re-armed before the empty check, so an area with no scripts still waits a
  // full interval. For example, interval 10 gives 10 plus rand_upto(5), because the half uses
  // integer division.
  area.countdown = area.interval + rand_upto(area.interval / 2);
  if (area.particles.Empty()) return;
  // n is the position, in walk order, of the script to spawn; the loop counts it down to 0 to
  // reach that name.
  int64_t n = rand_upto(area.particles.Size() - 1);
  const std::string* script = nullptr;
  for (area.particles.Reset(); const std::string* name = area.particles.Next();)
    if (n-- == 0) {
      script = name;
      break;
    }
  // Each axis is offset from the area's point by a signed random amount rolled from that axis's
  // spread; only spread_x needs a cast to float.
  const float x = area.position[0] + RollSignedFloat(static_cast<float>(area.spread_x));
  const float y = area.position[1] + RollSignedFloat(area.spread_y);
  const float z = area.position[2] + RollSignedFloat(area.spread_z);
  SpawnParticleEffect("any", *script, x, y, z, area.particle_frames, 1);
}

}  // namespace

void UpdateParticleEffects() {
  Map<ParticleEffect>& effects = particles.ParticleEffects;
  for (effects.Reset(); ParticleEffect* effect = effects.Next();) {
    // A negative frames_left marks an effect with no time limit. Otherwise it is freed on the call
    // that brings it to 0 or below: 1 becomes 0 and is freed at once.
    if (effect->frames_left < 0 || --effect->frames_left > 0) continue;
    // The emitter may already be gone, so it is freed only if the engine still knows it.
    if (IsParticleEmitter(effect->emitter)) FreeParticleEmitter(effect->emitter);
    // The walk goes on from the record before the deleted one.
    effects.DeleteCurrent();
  }
}

void UpdateParticleSources() {
  Map<ParticleSource>& sources = particles.ParticleSources;
  for (sources.Reset(); ParticleSource* source = sources.Next();) {
    // The source fires when its countdown falls below 0, so it fires once every period + 1 calls.
    // With period 2, the countdown goes 2, 1, 0, -1 and fires on that last step.
    if (--source->countdown >= 0) continue;
    source->countdown = source->period;
    // Building under the reserved number replaces the previous firing's emitter.
    GetScriptParticleEmitter(source->emitter, source->script);
    const auto& p = source->position;
    MoveParticleEmitter2(source->emitter, p[0], p[1], p[2], 0);
    // An empty sound name or "none" means the source fires without a sound.
    if (!source->sound.empty() && source->sound != "none")
      PlayNamedSound3D(source->sound, p[0], p[1], p[2], 0);
  }
}

void UpdateEffectAreas() {
  List<EffectArea>& areas = effect_areas.EffectAreas;
  for (areas.Reset(); EffectArea* area = areas.Next();)
    if (--area->countdown < 0) Burst(*area);
}
