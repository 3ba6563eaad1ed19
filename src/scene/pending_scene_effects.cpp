// Until the scene's particle effects and typed lights land: an effect is made and recorded under
// its name; the typed lights are made without the records that the frame animates and frees.
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/sound_light_defs.h"
#include "model/particles.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/type_lights.h"

namespace {

bool EmitterAlive(int64_t n) { return IsParticleEmitter(n) != 0; }
bool LightAlive(int64_t n) { return IsLight(n) != 0; }

}  // namespace

int64_t SpawnParticleEffect(const std::string& name, const std::string& script, float x, float y,
                            float z, int64_t frames, int8_t scale) {
  std::string key = name;
  if (LowerCase(name) == "any") {
    int64_t& counter = particles.effect_name_counter;
    counter = counter >= 2000 ? 1 : counter + 1;
    key += std::to_string(counter);
  }
  NumberPools& p = number_pools;
  const int64_t emitter =
      TakeWrappingNumber(p.scene_emitter_number, 0, p.scene_emitter_last, EmitterAlive);
  GetScriptParticleEmitter(emitter, script);
  if (!IsParticleEmitter(emitter)) {
    WriteLog("! ! Can't get particle system : " + script + " !");
    return 0;
  }
  const float s = scale == 1 ? world_values.world_scale : 1.0f;
  ParticleEffect& effect = particles.ParticleEffects.FindOrAdd(key);
  effect.emitter = emitter;
  effect.script = script;
  effect.position = {x * s, y * s, z * s};
  effect.frames_left = frames;
  MoveParticleEmitter2(emitter, x * s, y * s, z * s, 0);
  return emitter;
}

void SpawnTempLight(const std::string& type_name, float x, float y, float z, int64_t) {
  const TempLightType* type = sound_light_defs.TempLightTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Light type not configured : " + type_name + " !");
    return;
  }
  NumberPools& p = number_pools;
  const int64_t light = TakeWrappingNumber(p.temp_light_number_next, p.temp_light_number_first - 1,
                                           p.temp_light_number_last, LightAlive);
  const int64_t colour = PackColour(RoundHalfEven(type->color[0]), RoundHalfEven(type->color[1]),
                                    RoundHalfEven(type->color[2]));
  CreateLight3(light, colour, x, y, z, 1);
  SetLightColor(light, 1, colour);
  DisableLightShadows(light, 1);
  LightAttenuation(light, type->range, type->attenuation);
}

int64_t CreateSpotLight(const std::string& type_name) {
  const SpotLightType* type = sound_light_defs.SpotLightTypes.Find(type_name);
  if (!type) {
    WriteLog("! ! Light type not configured : " + type_name + " !");
    return 0;
  }
  const int64_t light = TakeLightNumber();
  CreateLight3(light, PackColour(type->red, type->green, type->blue), 0.0f, 0.0f, 0.0f, 3);
  SpotLightRange(light, type->inner_angle, type->outer_angle);
  LightAttenuation(light, type->range, type->attenuation);
  LightDirection(light, type->direction[0], type->direction[1], type->direction[2]);
  DisableLightShadows(light, type->shadows_off);
  return light;
}
