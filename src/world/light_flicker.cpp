/*
 * Each frame flickering lights with a positive period get their base colour plus the shared
 * flicker factor times their amplitude. Temporary lights stay hidden through start_delay and then
 * run Shine. Shine counts life down and, once fade_delay has run out, fades each channel by
 * fade_step. When life ends it frees the light and drops its record.
 */
#include "world/light_flicker.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

constexpr float kFlickerRange = 2.5f;

void Flicker(FlickerLight& light) {
  SceneLightsState& s = scene_lights;
  if (--light.countdown < 0) {
    s.flicker_factor = RollSignedFloat(kFlickerRange);
    light.countdown = rand_upto(light.flicker_period);
  }
  std::array<int64_t, 3> c{};
  for (int i = 0; i < 3; ++i)
    c[i] = RoundHalfEven(static_cast<float>(light.base_colour[i]) +
                         s.flicker_factor * static_cast<float>(light.amplitude[i]));
  SetLightColor(light.light, 0, PackClampedColour(c[0], c[1], c[2]));
}

// Returns false when the light's life is over and it is freed.
bool Shine(TempLight& light) {
  HideLight(light.light, 0);
  // A life of 3 shines through three calls and is freed on the fourth, when it reaches -1.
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

void UpdateFlickerLights() {
  Map<FlickerLight>& lights = scene_lights.FlickerLights;
  for (lights.Reset(); FlickerLight* light = lights.Next();)
    if (light->flicker_period > 0 && IsLight(light->light)) Flicker(*light);
}

void UpdateTempLights() {
  List<TempLight>& lights = scene_lights.TempLights;
  for (lights.Reset(); TempLight* light = lights.Next();) {
    // With start_delay 2 the light stays hidden for two frames (1, then 0) and shines on the
    // third; the counter goes on falling after that.
    if (--light->start_delay >= 0) {
      HideLight(light->light, 1);
      continue;
    }
    // Deleting the current record leaves the one before it current, so the walk goes on.
    if (!Shine(*light)) lights.DeleteCurrent();
  }
}
