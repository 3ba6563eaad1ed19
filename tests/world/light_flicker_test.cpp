// Flickering lights share one factor and stay within 0 ... 255; temporary lights wait hidden,
// shine, fade and are freed on their documented updates.
#include "world/light_flicker.h"

#include <algorithm>
#include <cmath>

#include "ambience_fixture.h"
#include "core/data_file.h"

namespace {

class LightFlickerTest : public AmbienceTest {
 protected:
  // Registers a flicker entry under the light's number as text, period 5, over an engine light of
  // colour 0.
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
  // Until it fades the light keeps the colour it was made with.
  static constexpr int64_t kMadeWith = 0x010101;
  // Appends a temporary entry, so repeated calls add separate lights; each starts at colour 100,
  // 50, 20 and fades by 30 per channel.
  static TempLight& Temp(int64_t light, int64_t start_delay, int64_t life, int64_t fade_delay) {
    CreateLight3(light, kMadeWith, 0, 0, 0, 1);
    TempLight& t = scene_lights.TempLights.Append();
    t.light = light;
    t.start_delay = start_delay;
    t.life = life;
    t.fade_delay = fade_delay;
    t.colour = {100, 50, 20};
    t.fade_step = {30, 30, 30};
    return t;
  }
  // Expected colour: base + factor x amplitude, rounded half to even and clamped; base 200,
  // amplitude 40 and factor 2.5 give 300, shown as 255.
  static int64_t Expected(int64_t base, int64_t amplitude, float factor) {
    const int64_t v =
        RoundHalfEven(static_cast<float>(base) + factor * static_cast<float>(amplitude));
    return std::clamp<int64_t>(v, 0, 255);
  }
};

TEST_F(LightFlickerTest, ALightWhoseCountdownRunsOutDrawsTheFactorForAllThatFollow) {
  // Light 1 comes first in the map; its countdown runs out now, light 2's does not.
  FlickerLight& first = Flicker(1, {200, 120, 40}, {40, 24, 8}, 0);
  FlickerLight& second = Flicker(2, {100, 100, 100}, {20, 20, 20}, 50);
  scene_lights.flicker_factor = 3.0f;  // outside any draw: replaced by the first light
  UpdateFlickerLights();
  const float f = scene_lights.flicker_factor;
  // 3.0 lies outside this bound, so passing shows that light 1 drew a new factor.
  EXPECT_LE(std::fabs(f), 2.5f);
  EXPECT_GE(first.countdown, 0);
  EXPECT_LE(first.countdown, 5);
  EXPECT_EQ(second.countdown, 49);
  EXPECT_EQ(
      Rgb(Light(1).diffuse),
      (std::array<int64_t, 3>{Expected(200, 40, f), Expected(120, 24, f), Expected(40, 8, f)}));
  EXPECT_EQ(
      Rgb(Light(2).diffuse),
      (std::array<int64_t, 3>{Expected(100, 20, f), Expected(100, 20, f), Expected(100, 20, f)}));
}

TEST_F(LightFlickerTest, FlickerColoursStayWithinTheirRange) {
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

TEST_F(LightFlickerTest, LightsWithoutPeriodOrWithoutEngineLightAreLeftAlone) {
  FlickerLight& steady = Flicker(1, {50, 50, 50}, {10, 10, 10}, 0);
  steady.flicker_period = 0;
  SetLightColor(1, 0, 0x123456);
  FlickerLight& gone = Flicker(2, {50, 50, 50}, {10, 10, 10}, 0);
  FreeLight(2);
  UpdateFlickerLights();
  EXPECT_EQ(Light(1).diffuse, 0x123456);
  // A freed engine light is skipped before its countdown is touched.
  EXPECT_EQ(gone.countdown, 0);
}

TEST_F(LightFlickerTest, ATemporaryLightShowsFadesAndIsFreedOnItsUpdates) {
  struct Case {
    int64_t start_delay, life, fade_delay;
    // In these cases fading starts at update start_delay + fade_delay, and a light freed before
    // then never fades, marked by fading_from 0.
    int shown_from, freed_at, fading_from;
  } cases[] = {
      {2, 3, 1, 3, 6, 3},  // shown from update delay + 1, freed at delay + life + 1
      {0, 0, 5, 1, 1, 0},  // shown at its first update and freed there
      {0, 6, 3, 1, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start_delay) + "," + std::to_string(c.life) + "," +
                 std::to_string(c.fade_delay));
    scene_lights.TempLights.Clear();
    Temp(5001, c.start_delay, c.life, c.fade_delay);
    for (int update = 1; update <= 10; ++update) {
      UpdateTempLights();
      // The light leaves the engine and the list on the same update.
      const bool freed = update >= c.freed_at;
      ASSERT_EQ(IsLight(5001), freed ? 0 : 1) << update;
      EXPECT_EQ(scene_lights.TempLights.Size(), freed ? 0 : 1) << update;
      // Nothing can be read from a freed light, so the loop stops here.
      if (freed) break;
      EXPECT_EQ(Light(5001).hidden, update < c.shown_from) << update;
      const bool fading = c.fading_from > 0 && update >= c.fading_from;
      EXPECT_EQ(Light(5001).diffuse != kMadeWith, fading) << update;
    }
  }
  // Fading takes each channel down by its step, never below 0.
  scene_lights.TempLights.Clear();
  // Fading from the first update: red 100 - 30 = 70, green 50 - 30 = 20, blue 20 - 30 held at 0,
  // and so on until all three are 0.
  TempLight& t = Temp(5002, 0, 10, 1);
  const int64_t colours[] = {PackColour(70, 20, 0), PackColour(40, 0, 0), PackColour(10, 0, 0),
                             PackColour(0, 0, 0)};
  for (int64_t colour : colours) {
    UpdateTempLights();
    EXPECT_EQ(Light(5002).diffuse, colour);
  }
  // The stored colour fades as well, not only the engine's copy.
  EXPECT_EQ(t.colour, (std::array<float, 3>{0, 0, 0}));
}

// Lights 5001 and 5003, with life 0, are freed in one walk; 5002 between them must still be
// visited, which the drop of its life from 5 to 4 shows.
TEST_F(LightFlickerTest, FreeingOneTemporaryLightLeavesTheOthersInTheWalk) {
  Temp(5001, 0, 0, 9);
  Temp(5002, 0, 5, 9);
  Temp(5003, 0, 0, 9);
  UpdateTempLights();
  EXPECT_EQ(scene_lights.TempLights.Size(), 1);
  EXPECT_EQ(scene_lights.TempLights.First()->light, 5002);
  EXPECT_EQ(scene_lights.TempLights.First()->life, 4);
}

}  // namespace
