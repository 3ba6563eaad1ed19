// Temporary lights wait hidden, shine, fade and are freed on their documented updates.
#include "world/temp_lights.h"

#include "ambience_fixture.h"
#include "core/colour.h"
#include "core/vec3.h"

namespace {

class TempLightsTest : public AmbienceTest {
 protected:
  // Until it fades the light keeps the colour it was made with.
  static constexpr int64_t kMadeWith = 0x010101;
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
};

TEST_F(TempLightsTest, ATemporaryLightShowsFadesAndIsFreedOnItsUpdates) {
  struct Case {
    int64_t start_delay, life, fade_delay;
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
      const bool freed = update >= c.freed_at;
      ASSERT_EQ(IsLight(5001), freed ? 0 : 1) << update;
      EXPECT_EQ(scene_lights.TempLights.Size(), freed ? 0 : 1) << update;
      if (freed) break;
      EXPECT_EQ(Light(5001).hidden, update < c.shown_from) << update;
      const bool fading = c.fading_from > 0 && update >= c.fading_from;
      EXPECT_EQ(Light(5001).diffuse != kMadeWith, fading) << update;
    }
  }
  // Fading takes each channel down by its step, never below 0.
  scene_lights.TempLights.Clear();
  TempLight& t = Temp(5002, 0, 10, 1);
  const int64_t colours[] = {PackColour(70, 20, 0), PackColour(40, 0, 0), PackColour(10, 0, 0),
                             PackColour(0, 0, 0)};
  for (int64_t colour : colours) {
    UpdateTempLights();
    EXPECT_EQ(Light(5002).diffuse, colour);
  }
  EXPECT_EQ(t.colour, (Vec3{0, 0, 0}));
}

TEST_F(TempLightsTest, FreeingOneTemporaryLightLeavesTheOthersInTheWalk) {
  Temp(5001, 0, 0, 9);
  Temp(5002, 0, 5, 9);
  Temp(5003, 0, 0, 9);
  UpdateTempLights();
  EXPECT_EQ(scene_lights.TempLights.Size(), 1);
  EXPECT_EQ(scene_lights.TempLights.First()->light, 5002);
  EXPECT_EQ(scene_lights.TempLights.First()->life, 4);
}

}  // namespace
