// Until the scene's typed lights land, their makers build the engine lights without the records
// that the frame animates and frees.
#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/sound_light_defs.h"
#include "platform/engine.h"
#include "scene/type_lights.h"

namespace {

bool LightAlive(int64_t n) { return IsLight(n) != 0; }

}  // namespace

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
