// Until the scene's particle effects land, an effect is made and recorded under its name (an "any"
// name takes the emitter's number); the frame does not count its frames down yet.
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "scene/particle_effects.h"

namespace {

bool EmitterAlive(int64_t n) { return IsParticleEmitter(n) != 0; }

}  // namespace

int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale) {
  NumberPools& p = number_pools;
  const int64_t emitter =
      TakeWrappingNumber(p.scene_emitter_number, 0, p.scene_emitter_last, EmitterAlive);
  GetScriptParticleEmitter(emitter, script);
  if (!IsParticleEmitter(emitter)) {
    WriteLog("! ! Can't get particle system : " + script + " !");
    return 0;
  }
  const float s = scale == 1 ? world_values.world_scale : 1.0f;
  // An "any" effect is named after its emitter, which no other living effect holds.
  const std::string key = LowerCase(name) == "any" ? name + std::to_string(emitter) : name;
  ParticleEffect& effect = particle_effects.ParticleEffects.FindOrAdd(key);
  effect.emitter = emitter;
  effect.script = script;
  effect.position = {x * s, y * s, z * s};
  effect.frames_left = frames;
  MoveParticleEmitter2(emitter, x * s, y * s, z * s, 0);
  return emitter;
}
