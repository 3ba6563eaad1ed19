#include "world/temp_lights.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "platform/engine.h"

namespace {

// Returns false when the light's life is over and it is freed.
bool Shine(TempLight& light) {
  HideLight(light.light, 0);
  if (--light.life < 0) {
    if (IsLight(light.light)) FreeLight(light.light);
    return false;
  }
  if (--light.fade_delay > 0) return true;
  for (int i = 0; i < 3; ++i) {
    light.colour[i] -= light.fade_step[i];
    if (light.colour[i] < 0.0f) light.colour[i] = 0.0f;
  }
  SetLightColor(light.light, 0,
                PackClampedColour(RoundHalfEven(light.colour[0]), RoundHalfEven(light.colour[1]),
                                  RoundHalfEven(light.colour[2])));
  return true;
}

}  // namespace

void UpdateTempLights() {
  List<TempLight>& lights = scene_lights.TempLights;
  for (lights.Reset(); TempLight* light = lights.Next();) {
    if (--light->start_delay >= 0) {
      HideLight(light->light, 1);
      continue;
    }
    // Deleting the current record leaves the one before it current, so the walk goes on.
    if (!Shine(*light)) lights.DeleteCurrent();
  }
}
