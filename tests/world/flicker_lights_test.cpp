// Flickering lights share one factor and stay within 0 ... 255.
#include "world/flicker_lights.h"

#include <algorithm>
#include <cmath>

#include "ambience_fixture.h"
#include "core/data_file.h"

namespace {

class FlickerLightsTest : public AmbienceTest {
 protected:
  // Makes an engine light of colour 0 and registers its flicker entry under the light's number as
  // text, with a period of 5; the returned reference lets a test change the entry afterwards.
  static FlickerLight& Flicker(int64_t light, std::array<int64_t, 3> base,
                               std::array<int64_t, 3> amplitude, int64_t countdown) {
    CreateLight3(light, 0, 0, 0, 0, 1);
    FlickerLight& f = scene_lights.FlickerLights.FindOrAdd(std::to_string(light));
    f.light = light;
    f.flicker_period = 5;
    f.base_colour = base;
    f.amplitude = amplitude;
    f.countdown = countdown;
    return f;
  }
  // Mirrors the expected colour: base plus factor times amplitude in float, rounded half to even
  // and clamped to 0 ... 255; base 100, amplitude 50 and factor -2.5 give -25, shown as 0.
  static int64_t Expected(int64_t base, int64_t amplitude, float factor) {
    const int64_t v =
        RoundHalfEven(static_cast<float>(base) + factor * static_cast<float>(amplitude));
    return std::clamp<int64_t>(v, 0, 255);
  }
};

TEST_F(FlickerLightsTest, ALightWhoseCountdownRunsOutDrawsTheFactorForAllThatFollow) {
  // Light 1 comes first in the map; its countdown runs out now, light 2's does not.
  FlickerLight& first = Flicker(1, {200, 120, 40}, {40, 24, 8}, 0);
  FlickerLight& second = Flicker(2, {100, 100, 100}, {20, 20, 20}, 50);
  scene_lights.flicker_factor = 3.0f;  // outside any draw: replaced by the first light
  UpdateFlickerLights();
  const float f = scene_lights.flicker_factor;
  // Only a fresh draw can bring the factor from 3.0 into this bound.
  EXPECT_LE(std::fabs(f), 2.5f);
  EXPECT_GE(first.countdown, 0);
  EXPECT_LE(first.countdown, 5);
  // A countdown that has not run out only drops by one.
  EXPECT_EQ(second.countdown, 49);
  EXPECT_EQ(
      Rgb(Light(1).diffuse),
      (std::array<int64_t, 3>{Expected(200, 40, f), Expected(120, 24, f), Expected(40, 8, f)}));
  // Light 2 did not draw, yet its colour uses the same f, so one factor serves every light in the
  // update.
  EXPECT_EQ(
      Rgb(Light(2).diffuse),
      (std::array<int64_t, 3>{Expected(100, 20, f), Expected(100, 20, f), Expected(100, 20, f)}));
}

TEST_F(FlickerLightsTest, FlickerColoursStayWithinTheirRange) {
  struct Case {
    float factor;
    int64_t base, amplitude, shown;
  } cases[] = {{-2.5f, 100, 50, 0}, {2.5f, 200, 50, 255}, {1.0f, 100, 50, 150}};
  for (const Case& c : cases) {
    Flicker(1, {c.base, c.base, c.base}, {c.amplitude, c.amplitude, c.amplitude}, 100);
    scene_lights.flicker_factor = c.factor;
    UpdateFlickerLights();
    EXPECT_EQ(Light(1).diffuse, PackColour(c.shown, c.shown, c.shown)) << c.factor;
  }
}

TEST_F(FlickerLightsTest, LightsWithoutPeriodOrWithoutEngineLightAreLeftAlone) {
  FlickerLight& steady = Flicker(1, {50, 50, 50}, {10, 10, 10}, 0);
  steady.flicker_period = 0;
  SetLightColor(1, 0, 0x123456);
  FlickerLight& gone = Flicker(2, {50, 50, 50}, {10, 10, 10}, 0);
  FreeLight(2);
  UpdateFlickerLights();
  EXPECT_EQ(Light(1).diffuse, 0x123456);
  // Its countdown stays 0 although it has run out, so a freed light is skipped before any
  // countdown step.
  EXPECT_EQ(gone.countdown, 0);
}

}  // namespace
