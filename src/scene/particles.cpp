#include "scene/particles.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "platform/engine.h"

namespace {

constexpr int64_t kEffectNameLast = 2000;

bool NameInUse(const std::string& name) {
  return particles.ParticleEffects.Find(name) || particles.ParticleSources.Find(name);
}

// A number is taken while an emitter lives under it or a source holds it for its firings: an
// endless torch is never taken over by a later spark.
bool EmitterNumberHeld(int64_t n) {
  if (IsParticleEmitter(n)) return true;
  Map<ParticleSource>& sources = particles.ParticleSources;
  const bool walking = sources.Current() != nullptr;
  const std::string noted = walking ? sources.CurrentKey() : std::string();
  bool held = false;
  for (sources.Reset(); const ParticleSource* source = sources.Next();)
    if (source->emitter == n) {
      held = true;
      break;
    }
  if (walking)
    sources.Find(noted);
  else
    sources.Reset();
  return held;
}

int64_t TakeEmitterNumber() {
  NumberPools& p = number_pools;
  return TakeWrappingNumber(p.scene_emitter_number, 0, p.scene_emitter_last, EmitterNumberHeld);
}

Vec3 Position(float x, float y, float z, int8_t scale) {
  const float f = scale == 1 ? world_values.world_scale : 1.0f;
  return {x * f, y * f, z * f};
}

// Wheel dust and sparks ask for their script many times a battle: one line says it is missing.
void LogMissingScript(const std::string& script) {
  if (particles.MissingScripts.Find(script)) return;
  particles.MissingScripts.FindOrAdd(script) = 1;
  WriteLog("! ! Can't get particle system : " + script + " !");
}

// Emitter 0 is never handed out: the scene counter gives 1 ... 4000.
constexpr int64_t kProbeEmitter = 0;

}  // namespace

bool IsParticleScript(const std::string& script) {
  GetScriptParticleEmitter(kProbeEmitter, script);
  const bool known = IsParticleEmitter(kProbeEmitter) != 0;
  FreeParticleEmitter(kProbeEmitter);
  if (!known) LogMissingScript(script);
  return known;
}

std::string UniqueEffectName(const std::string& name) {
  if (LowerCase(name) != "any") return name;
  return NumberedEffectName(name);
}

std::string NumberedEffectName(const std::string& prefix) {
  int64_t& counter = particles.effect_name_counter;
  // Names still in use are passed over, so a new effect never takes the record of a live one.
  std::string unique;
  for (int64_t tries = 0; tries < kEffectNameLast; ++tries) {
    counter = counter >= kEffectNameLast ? 1 : counter + 1;
    unique = prefix + std::to_string(counter);
    if (!NameInUse(unique)) break;
  }
  return unique;
}

int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale) {
  const std::string key = UniqueEffectName(name);
  const int64_t emitter = TakeEmitterNumber();
  GetScriptParticleEmitter(emitter, script);
  if (!IsParticleEmitter(emitter)) {
    LogMissingScript(script);
    return 0;
  }
  ParticleEffect& effect = particles.ParticleEffects.FindOrAdd(key);
  effect.emitter = emitter;
  effect.position = Position(x, y, z, scale);
  effect.script = script;
  effect.frames_left = frames;
  MoveParticleEmitter2(emitter, effect.position[0], effect.position[1], effect.position[2],
                       kSpaceWorld);
  return emitter;
}

void RegisterParticleSource(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t period, const std::string& sound, int8_t scale) {
  // The source fires later; a script that cannot be built is found out now.
  if (!IsParticleScript(script)) return;
  const std::string key = UniqueEffectName(name);
  const int64_t emitter = TakeEmitterNumber();
  ParticleSource& source = particles.ParticleSources.FindOrAdd(key);
  source.emitter = emitter;
  source.position = Position(x, y, z, scale);
  source.script = script;
  source.period = period;
  source.countdown = 0;
  source.sound = sound;
}

void FreeParticleEffect(const std::string& name) {
  Map<ParticleEffect>& all = particles.ParticleEffects;
  const ParticleEffect* effect = all.Find(name);
  if (!effect) return;
  if (IsParticleEmitter(effect->emitter)) FreeParticleEmitter(effect->emitter);
  all.Delete(name);
}

void ForgetParticleEffect(const std::string& name, int64_t emitter) {
  const ParticleEffect* effect = particles.ParticleEffects.Find(name);
  if (effect && effect->emitter == emitter) particles.ParticleEffects.Delete(name);
}

void ClearParticles() {
  particles.ParticleSources.Clear();
  particles.ParticleEffects.Clear();
  particles.MissingScripts.Clear();
}
