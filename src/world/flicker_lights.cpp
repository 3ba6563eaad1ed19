/*
 * Each frame every flickering light with a positive period that is still a light is recoloured as
 * its base colour plus the shared flicker factor times its amplitude, rounded and packed with
 * clamping.
 */
#include "world/flicker_lights.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

constexpr float kFlickerRange = 2.5f;

void Flicker(FlickerLight& light) {
  SceneLightsState& s = scene_lights;
  // The factor lives in the shared scene-lights state, not in the light, so whichever light's
  // countdown runs out redraws it for every flickering light.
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

}  // namespace

void UpdateFlickerLights() {
  Map<FlickerLight>& lights = scene_lights.FlickerLights;
  for (lights.Reset(); FlickerLight* light = lights.Next();)
    if (light->flicker_period > 0 && IsLight(light->light)) Flicker(*light);
}
