// Day and night: the clock, the fog and sky colours by daylight, the suns and moons on their orbits
// with their colours and visibility, and the shadows that follow a sun.
#include "world/environment.h"

#include <cmath>

#include "ambience_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/day_orbit_lights.h"
#include "model/defs/object_types.h"
#include "model/defs/special_effect_types.h"
#include "model/engine_config.h"
#include "model/rooms.h"
#include "scene/day_orbit_lights.h"
#include "scene/environment_keywords.h"

namespace {

using kengine::EngineKind;

class EnvironmentTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
    engine_config.env_daycolor_bust = 1.0f;
  }

  // A sun (or with a phase of 180 a moon) on a 1500 x 900 orbit in the plane z = -2500.
  static DayOrbitLight& Body(const std::string& name, std::array<int64_t, 3> colour,
                             float phase = 0.0f, const std::string& model = "") {
    SunType& type = special_effect_types.SunTypes.FindOrAdd(name);
    type.orbit = {0, 0, 1500, 900, -2500};
    type.light_kind = "direct";
    type.light_color = colour;
    type.angle_add = phase;
    type.object = model;
    type.obj_rotate = {0, 0.5f, 0};
    CreateDayOrbitLight(name + "," + name);
    return *day_orbit_lights.DayOrbitLights.Find(name);
  }

  // Frames at one degree each from the angle given until the angle reached.
  static void RunTo(float from, float to) {
    environment.day_angle = from;
    engine_config.env_time_speed = 1.0f;
    while (std::fabs(environment.day_angle - to) > 1e-3f) UpdateEnvironment();
  }
};

TEST_F(EnvironmentTest, TheClockTurnsAndStartsTheDayAgainPast359) {
  struct Case {
    float speed, from, angle;
  } cases[] = {
      {1, 358, 359},
      {1, 359, 0},
      {0.7f, 358.9f, 0},  // 359.6 is past 359: the excess is dropped
      {0, 120, 120},
      // A speed past a whole turn still turns the clock, by whole turns less.
      {400, 0, 40},
      {1000, 100, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.speed) + " from " + std::to_string(c.from));
    engine_config.env_time_speed = c.speed;
    environment.day_angle = c.from;
    UpdateEnvironment();
    EXPECT_NEAR(environment.day_angle, c.angle, 1e-3);
    EXPECT_NEAR(environment.world_time, (c.angle / 15.0f + 6.0f) * 3600.0f, 0.05);
  }
  // 06:00 at 0 and 05:56 at 359, a day later.
  environment.day_angle = 358;
  engine_config.env_time_speed = 1;
  UpdateEnvironment();
  EXPECT_NEAR(std::fmod(environment.world_time, 86400.0f), 5 * 3600 + 56 * 60, 1);
}

TEST_F(EnvironmentTest, FogAndSkyFollowTheDaylightAndKeepTheEveningsColoursAtNight) {
  SetEnvFog("200,210,225,40,45,60,0.0005,1500,6000");
  SetEnvBackColor("150,190,235,20,25,45");
  struct Case {
    float angle;
    std::array<int64_t, 3> fog, sky;
  } cases[] = {
      // Dawn: daylight x rate is still below the minimum.
      {20, {40, 45, 60}, {29, 37, 45}},
      {46, {82, 84, 84}, {66, 84, 97}},
      // At exactly 90 daylight keeps the 89 of the frame before.
      {90, {158, 163, 163}, {129, 163, 188}},
      {91, {158, 163, 163}, {129, 163, 188}},
      {150, {53, 55, 60}, {43, 55, 63}},
      // From 180 on nothing changes: the colours of angle 179 stay through the night.
      {180, {40, 45, 60}, {20, 25, 45}},
      {300, {40, 45, 60}, {20, 25, 45}},
  };
  environment.day_angle = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RunTo(environment.day_angle, c.angle);
    EXPECT_EQ(Rgb(Model().scene.fog_colour), c.fog);
    EXPECT_TRUE(Model().scene.fog);
    EXPECT_EQ(Model().scene.fog_density, 0.0005f);
    EXPECT_EQ(Model().scene.fog_start, 1500.0f);
    EXPECT_EQ(Model().scene.fog_end, 6000.0f);
    EXPECT_EQ(Rgb(Model().cameras.at(number_pools.main_camera_number).back_colour), c.sky);
  }
}

TEST_F(EnvironmentTest, SunsAndMoonsCircleWithTheDayAndTakeTheirColourFromIt) {
  ObjectType& disc = object_types.ObjectTypes.FindOrAdd("disc");
  disc.mesh = "create,cube,1";
  disc.material = "none";
  const DayOrbitLight& sun = Body("sun", {255, 245, 220}, 0, "disc");
  const DayOrbitLight& moon = Body("moon", {90, 100, 140}, 180);
  environment.day_angle = 40;
  engine_config.env_time_speed = 1;
  for (int i = 0; i < 6; ++i) UpdateEnvironment();  // to 46

  // 46 degrees: the sun at about half its colour on its orbit, shown; the moon below, black and
  // hidden.
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{130, 125, 112}));
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(130, 125, 112));
  const float c = 1500 * std::cos(46 * 0.0174532925f), s = 900 * std::sin(46 * 0.0174532925f);
  const Vec3 sun_at = Position(EngineKind::kLight, sun.light);
  EXPECT_NEAR(sun_at[0], c, 0.01);
  EXPECT_NEAR(sun_at[1], s, 0.01);
  EXPECT_EQ(sun_at[2], -2500.0f);
  EXPECT_FALSE(Light(sun.light).hidden);
  EXPECT_EQ(Position(EngineKind::kEntity, sun.entity), sun_at);
  EXPECT_NEAR(EntityYaw(sun.entity), 3.0f, 1e-3) << "turned by 0.5 degrees in each of 6 frames";
  EXPECT_EQ(Light(moon.light).diffuse, 0);
  EXPECT_TRUE(Light(moon.light).hidden);

  // At 200 the sun has set and the moon, half a turn behind, is up.
  for (int i = 46; i < 200; ++i) UpdateEnvironment();
  EXPECT_TRUE(Light(sun.light).hidden);
  EXPECT_EQ(Light(sun.light).diffuse, 0);
  EXPECT_FALSE(Light(moon.light).hidden);
  EXPECT_EQ(moon.colour, (std::array<int64_t, 3>{20, 22, 31}));

  // Indoors the suns and moons stay as the room change left them.
  rooms.hero_outdoors = 0;
  HideLight(moon.light, 1);
  UpdateEnvironment();
  EXPECT_TRUE(Light(moon.light).hidden);
}

TEST_F(EnvironmentTest, AtExactlyNinetyDegreesABodyKeepsTheLevelBeforeIt) {
  const DayOrbitLight& sun = Body("sun", {180, 180, 180});
  RunTo(80, 89);
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{178, 178, 178}));
  UpdateEnvironment();  // 90
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{178, 178, 178}));
  UpdateEnvironment();  // 91
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{178, 178, 178}));
  UpdateEnvironment();  // 92
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{176, 176, 176}));
}

TEST_F(EnvironmentTest, TheShadowsFollowTheirSunDarkestAtSunriseAndSunset) {
  Body("sun", {255, 255, 255});
  Body("moon", {90, 90, 90}, 180);
  SetEnvShadow("modulative,90,80,70,1500,1024,sun");
  struct Case {
    float angle;
    std::array<int64_t, 3> colour;
  } cases[] = {
      {30, {75, 67, 58}},   // (180 - 30) x 0.5 = 75 of 90
      {120, {60, 53, 47}},  // 120 x 0.5
      {200, {90, 80, 70}},  // 100, held at the maximum
  };
  environment.day_angle = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RunTo(environment.day_angle, c.angle);
    const kengine::SceneSettings& scene = Model().scene;
    EXPECT_EQ(scene.shadow_mode, 1);
    EXPECT_EQ(scene.shadow_far, 1500.0f);
    EXPECT_EQ(scene.shadow_texture_size, 1024);
    EXPECT_EQ(Rgb(scene.shadow_colour), c.colour);
  }
  // Without a shadow mode the shadows are left alone.
  environment.shadow_state.mode = 0;
  WorldShadows4(2, 10, 0, 64);
  UpdateEnvironment();
  EXPECT_EQ(Model().scene.shadow_mode, 2);
}

}  // namespace
