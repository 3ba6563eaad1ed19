/*
 * Builds engine lights from the configured light types, and keeps records that hold their flicker
 * and fade values. A flicker light gets a FlickerLight record keyed by its light number as text, a
 * temporary light gets a TempLight record, and a spot light gets none. FreeTypeLight frees one
 * light and its flicker record. ClearTypeLights only drops the records, so the lights themselves
 * must be freed first.
 */
#include "scene/type_lights.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/sound_light_defs.h"
#include "platform/engine.h"

namespace {

void LogUnknownType(const std::string& name) {
  WriteLog("! ! Light type not configured : " + name + " !");
}

// A light of the pool is skipped while it still shines: a new flash never takes over a live one.
bool LightAlive(int64_t n) { return IsLight(n) != 0; }

}  // namespace

int64_t CreateFlickerLight(const std::string& type_name, float x, float y, float z) {
  const DinLightType* type = sound_light_defs.DinLightTypes.Find(type_name);
  if (!type) {
    LogUnknownType(type_name);
    return 0;
  }
  // The place is multiplied by the world scale here, so callers pass data units.
  const float ws = world_values.world_scale;
  const int64_t light = TakeLightNumber();
  const int64_t colour = PackColour(type->red, type->green, type->blue);
  CreateLight3(light, colour, x * ws, y * ws, z * ws, 1);
  SetLightColor(light, 1, colour);
  LightAttenuation(light, type->range, type->attenuation);
  DisableLightShadows(light, type->shadows_off);

  FlickerLight& record = scene_lights.FlickerLights.FindOrAdd(std::to_string(light));
  // The record is reset before filling, so a reused light number keeps nothing from an earlier
  // record.
  record = FlickerLight{};
  record.light = light;
  record.flicker_period = type->flicker_period;
  const int64_t divisor = type->flicker_divisor;
  // A divisor of 0 or below leaves the amplitude at its default. A red of 200 with divisor 4 gives
  // 50.
  if (divisor > 0)
    record.amplitude = {type->red / divisor, type->green / divisor, type->blue / divisor};
  record.base_colour = {type->red, type->green, type->blue};
  return light;
}

void SpawnTempLight(const std::string& type_name, float x, float y, float z, int64_t start_delay) {
  const TempLightType* type = sound_light_defs.TempLightTypes.Find(type_name);
  if (!type) {
    LogUnknownType(type_name);
    return;
  }
  NumberPools& p = number_pools;
  // The pool runs first + 1 ... last, then first.
  const int64_t light = TakeWrappingNumber(p.temp_light_number_next, p.temp_light_number_first - 1,
                                           p.temp_light_number_last, LightAlive);
  TempLight& record = scene_lights.TempLights.Append();
  record.light = light;
  record.colour = type->color;
  record.fade_step = type->fade_color;
  record.life = type->life_time;
  record.fade_delay = type->time_before_fade;
  record.start_delay = start_delay;
  // The type's colour is stored unrounded for fading; only the colour given to the engine is
  // rounded.
  const int64_t colour = PackColour(RoundHalfEven(type->color[0]), RoundHalfEven(type->color[1]),
                                    RoundHalfEven(type->color[2]));
  // No world scale here: callers pass world units.
  CreateLight3(light, colour, x, y, z, 1);
  SetLightColor(light, 1, colour);
  DisableLightShadows(light, 1);
  LightAttenuation(light, type->range, type->attenuation);
}

int64_t CreateSpotLight(const std::string& type_name) {
  const SpotLightType* type = sound_light_defs.SpotLightTypes.Find(type_name);
  if (!type) {
    LogUnknownType(type_name);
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

void FreeTypeLight(int64_t light) {
  // A zero or freed number returns early, so a second call for the same number does nothing.
  if (light == 0 || !IsLight(light)) return;
  FreeLight(light);
  scene_lights.FlickerLights.Delete(std::to_string(light));
}

void ClearTypeLights() {
  scene_lights.FlickerLights.Clear();
  scene_lights.TempLights.Clear();
}
