// Lights from types: dynamic lights with their flicker records, the temporary-light pool and spot
// lights.
#include "scene/type_lights.h"

#include "core/colour.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/defs/sound_light_defs.h"
#include "scene_fixture.h"

namespace {

using kengine::EngineKind;
using kengine::MakeHandle;

// Adds a helper that reads a light's placed position back through the engine's world transform.
class TypeLightsTest : public SceneTest {
 protected:
  // Wraps the light number in an engine handle of kind kLight, so the position checked is the one
  // the engine holds, not one kept by the scene code.
  static kengine::Vec3 At(int64_t light) {
    return kengine::world_transform(MakeHandle(EngineKind::kLight, light)).position;
  }
};

TEST_F(TypeLightsTest, FlickerLightsScaleTheirPlaceAndDivideTheirColour) {
  // The lamp's fifth field, 4, is the divisor behind its flicker amplitude, and its place comes
  // out ten times the given coordinates. The steady type's zeros give it no flicker at all.
  sound_light_defs.DinLightTypes.FindOrAdd("lamp") = {200, 100, 50, 6, 4, 250.0f, 0.5f, 1};
  sound_light_defs.DinLightTypes.FindOrAdd("steady") = {10, 20, 30, 0, 0, 100.0f, 1.0f, 0};
  const int64_t lamp = CreateFlickerLight("lamp", 1, 2, 3);
  const int64_t steady = CreateFlickerLight("steady", 0, 0, 0);
  // Flicker lights take consecutive light numbers, one after another.
  EXPECT_EQ(steady, lamp + 1);
  // The lamp was created at (1, 2, 3) and stands at (10, 20, 30), so each coordinate is scaled by
  // 10.
  const kengine::Vec3 p = At(lamp);
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{10, 20, 30}));
  const kengine::LightRecord& light = Model().lights.at(lamp);
  EXPECT_EQ(light.kind, kengine::LightKind::kPoint);
  EXPECT_EQ(light.diffuse, PackColour(200, 100, 50));
  EXPECT_EQ(light.specular, PackColour(200, 100, 50));
  EXPECT_EQ((std::array<float, 2>{light.range, light.strength}), (std::array<float, 2>{250, 0.5f}));
  EXPECT_FALSE(light.shadows);
  // Flicker records are keyed by the light number written as a string.
  const FlickerLight& record = scene_lights.FlickerLights.Read(std::to_string(lamp));
  EXPECT_EQ(record.light, lamp);
  EXPECT_EQ(record.flicker_period, 6);
  // Each colour channel is divided by 4 with integer division: 200 / 4 = 50, 100 / 4 = 25 and 50 /
  // 4 = 12, the remainder dropped.
  EXPECT_EQ(record.amplitude, (std::array<int64_t, 3>{50, 25, 12}));
  // A fresh record starts with its countdown at zero.
  EXPECT_EQ(record.countdown, 0);
  EXPECT_EQ(scene_lights.FlickerLights.Read(std::to_string(steady)).amplitude,
            (std::array<int64_t, 3>{0, 0, 0}));
  // Steady's last field is 0, and it casts shadows, where the lamp's 1 left it without.
  EXPECT_TRUE(Model().lights.at(steady).shadows);

  // A type that is not configured makes no light.
  EXPECT_EQ(CreateFlickerLight("candle", 0, 0, 0), 0);
  // The failed request adds no light, so only lamp and steady remain.
  EXPECT_EQ(Model().lights.size(), 2u);
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Light type not configured : candle ! (string num 0) "}));
}

TEST_F(TypeLightsTest, TemporaryLightsComeFromTheirPoolUnscaled) {
  TempLightType& flash = sound_light_defs.TempLightTypes.FindOrAdd("flash");
  // The colour is given as floats and rounded per channel on the way into the light: 255.4 gives
  // 255 and 200.6 gives 201.
  flash = {40, 10, {6, 5, 3}, {255.4f, 200.6f, 120}, 200.0f, 0.5f};
  // The last argument, 7, becomes the start delay. The position (1, 2, 3) is used as given,
  // without the flicker lights' scaling.
  SpawnTempLight("flash", 1, 2, 3, 7);
  auto lights = Items(scene_lights.TempLights);
  ASSERT_EQ(lights.size(), 1u);
  // The first number drawn from an untouched temporary pool is 5001.
  EXPECT_EQ(lights[0].light, 5001);
  EXPECT_EQ((std::array<int64_t, 3>{lights[0].life, lights[0].fade_delay, lights[0].start_delay}),
            (std::array<int64_t, 3>{40, 10, 7}));
  EXPECT_EQ(lights[0].fade_step, (Vec3{6, 5, 3}));
  const kengine::Vec3 p = At(5001);
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{1, 2, 3}));
  const kengine::LightRecord& light = Model().lights.at(5001);
  EXPECT_EQ(light.diffuse, PackColour(255, 201, 120));
  EXPECT_FALSE(light.shadows);
  EXPECT_EQ(light.range, 200.0f);

  // The pool runs to 6000 and starts again at 5000, passing over lights still shining.
  FreeLight(5001);
  // Setting the next number to 5998 and filling 5999 with a plain light makes the first spawn step
  // over 5999 to 6000. The pool then wraps to 5000, and next takes 5001, which FreeLight released.
  number_pools.temp_light_number_next = 5998;
  CreateLight3(5999, 0, 0, 0, 0, 1);
  std::vector<int64_t> taken;
  for (int i = 0; i < 3; ++i) {
    SpawnTempLight("flash", 0, 0, 0, 0);
    taken.push_back(scene_lights.TempLights.Last()->light);
  }
  EXPECT_EQ(taken, (std::vector<int64_t>{6000, 5000, 5001}));
}

TEST_F(TypeLightsTest, SpotLightsStandAtTheOriginWithTheirTypesCone) {
  SpotLightType& search = sound_light_defs.SpotLightTypes.FindOrAdd("search");
  // The direction {0, -2, 0} has length 2; the check on y being -1 shows it is normalised.
  search = {230, 240, 255, 600.0f, 0.2f, 20.0f, 35.0f, {0, -2, 0}, 1};
  const int64_t light = CreateSpotLight("search");
  const kengine::LightRecord& spot = Model().lights.at(light);
  EXPECT_EQ(spot.kind, kengine::LightKind::kSpot);
  EXPECT_EQ(spot.diffuse, PackColour(230, 240, 255));
  EXPECT_EQ((std::array<float, 4>{spot.range, spot.strength, spot.spot_inner, spot.spot_outer}),
            (std::array<float, 4>{600, 0.2f, 20, 35}));
  EXPECT_NEAR(spot.direction.y, -1, 1e-6);
  EXPECT_FALSE(spot.shadows);
  const kengine::Vec3 p = At(light);
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{0, 0, 0}));
  // An unconfigured spot type yields 0 rather than a light number.
  EXPECT_EQ(CreateSpotLight("torchlight"), 0);
}

}  // namespace
