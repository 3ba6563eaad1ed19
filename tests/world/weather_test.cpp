// The weather: it starts on a change of the clock hour, spawns its emitters, fades its sound in,
// dims its sun, and when its time is up frees the emitters, fades the sound out and gives the sun
// its colour back.
#include "world/weather.h"

#include <algorithm>

#include "ambience_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/day_orbit_lights.h"
#include "model/defs/special_effect_types.h"
#include "model/defs/weather_types.h"
#include "model/engine_config.h"
#include "model/particles.h"
#include "model/resource_cache.h"
#include "model/settings.h"
#include "platform/media/sounds.h"
#include "scene/day_orbit_lights.h"
#include "scene/environment_keywords.h"
#include "scene/scene_fixture.h"
#include "world/environment.h"

namespace {

class WeatherTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    StartMedia();
    CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
    engine_config.env_daycolor_bust = 1.0f;
    engine_config.env_time_speed = 0.0f;
    settings.sound_volume = 20;
    settings.music_volume = 50;
    dir_.Write("quiet.wav", SilentWav());
    for (const char* script : {"rain_drops", "rain_mist"}) Model().particle_scripts.insert(script);
  }

  // A looping-capable sound of the cache under the name, configured at 80 percent.
  static int64_t Sound(const std::string& name, int64_t number) {
    EXPECT_EQ(sound_load(number, "quiet.wav"), 1);
    resource_cache.LoadedSounds.FindOrAdd(name) = LoadedSound{number, 80, 0.0f};
    return number;
  }

  static WeatherType& Weather(const std::string& name, const std::string& sound, int64_t frames) {
    WeatherType& type = weather_types.WeatherTypes.FindOrAdd(name);
    type.ambient_sound = sound;
    type.time_min = type.time_max = frames;
    type.light_dicrease = PackColour(90, 90, 110);
    return type;
  }

  // The sun at 60 degrees: level 60 of its colour (180, 171, 147) x 60 / 90.
  static const DayOrbitLight& Sun(std::array<int64_t, 3> colour = {270, 256, 220}) {
    SunType& type = special_effect_types.SunTypes.FindOrAdd("sun");
    type.orbit = {0, 0, 1500, 900, -2500};
    type.light_kind = "direct";
    type.light_color = colour;
    CreateDayOrbitLight("sun,sun");
    environment.day_angle = 60;
    return *day_orbit_lights.DayOrbitLights.Find("sun");
  }

  static const SoundVoice* Voice(int64_t sound) {
    static SoundVoice found;
    for (const SoundVoice& v : sounds_playing())
      if (v.sound == sound) return &(found = v);
    return nullptr;
  }

  // Frames until the weather's state changes, at most limit; the frames run.
  static int Until(int8_t state, int limit = 1000) {
    for (int frames = 1; frames <= limit; ++frames) {
      UpdateEnvironment();
      if (environment.weather_state.state == state) return frames;
    }
    return -1;
  }
};

TEST_F(WeatherTest, AWeatherRunsWithItsEmittersSoundAndDimmedSunAndThenGivesTheSunBack) {
  const int64_t rain = Sound("rain_loop", 7);
  WeatherType& type = Weather("rain", "rain_loop", 60);
  type.emitters.Append() = "rain_drops,0,60,0";
  type.emitters.Append() = "rain_mist,1,5,-2";
  const DayOrbitLight& sun = Sun();
  SetEnvWeather("100,sun:rain");
  const WeatherState& w = environment.weather_state;
  ASSERT_EQ(w.name, "rain");
  EXPECT_EQ(w.state, 0);
  EXPECT_EQ(w.target_volume, 16) << "80 percent of the sound volume 20";

  // 10:00 is a new hour for a scene that has seen none: the weather starts in the first frame.
  UpdateEnvironment();
  EXPECT_EQ(environment.clock_hour, 10);
  EXPECT_EQ(w.state, 1);
  EXPECT_EQ(w.countdown, 59);
  std::vector<int64_t> emitters = Items(environment.weather_state.emitters);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(Model().emitters.at(emitters[0]).script, "rain_drops");
  EXPECT_EQ(Position(kengine::EngineKind::kParticleEmitter, emitters[1]), (Vec3{10, 50, -20}));
  ASSERT_TRUE(Voice(rain));
  EXPECT_TRUE(Voice(rain)->loop);
  EXPECT_EQ(Voice(rain)->volume, 1) << "0.65, rounded";
  EXPECT_EQ(sun.colour, (std::array<int64_t, 3>{180, 171, 147}));
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(179, 170, 146)) << "one step dimmer";

  // The sun is dimmed one step a frame until its packed colour is below the weather's: blue goes
  // first, and all three channels step together.
  for (int i = 1; i < 40; ++i) UpdateEnvironment();
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(142, 133, 109));
  EXPECT_EQ(Voice(rain)->volume, 16) << "faded in up to the target";

  // The 60th frame ends it: the emitters go, and the sound fades out while the sun brightens.
  EXPECT_EQ(Until(2), 20);
  for (int64_t emitter : emitters) EXPECT_EQ(IsParticleEmitter(emitter), 0);
  const int back = Until(0);
  EXPECT_EQ(back, 38) << "the channels climb from (142, 133, 109) back to the sun's";
  EXPECT_FALSE(Voice(rain)) << "stopped";
  UpdateEnvironment();
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(180, 171, 147));
}

TEST_F(WeatherTest, AWeatherWithoutSoundEndsAndTheNextOneCanStart) {
  Weather("fog_bank", "", 3);
  Sun();
  SetEnvWeather("100,sun:fog_bank");
  EXPECT_EQ(Until(1, 1), 1);
  EXPECT_EQ(Until(2), 2);
  EXPECT_GE(Until(0), 1) << "ends once the sun is given back";
  // No new hour, no new weather; the next hour brings one.
  for (int i = 0; i < 10; ++i) UpdateEnvironment();
  EXPECT_EQ(environment.weather_state.state, 0);
  environment.day_angle = 75;  // 11:00
  UpdateEnvironment();
  EXPECT_EQ(environment.weather_state.state, 1);
}

TEST_F(WeatherTest, DimmingStopsEachChannelAtBlack) {
  Weather("storm", "", 500).light_dicrease = PackColour(40, 40, 60);
  const DayOrbitLight& sun = Sun({15, 15, 300});  // at 60 degrees (10, 10, 200)
  SetEnvWeather("100,sun:storm");
  for (int i = 0; i < 300; ++i) {
    UpdateEnvironment();
    const std::array<int64_t, 3> c = Rgb(Light(sun.light).diffuse);
    ASSERT_EQ(Light(sun.light).diffuse, PackColour(c[0], c[1], c[2])) << "no channel borrows";
  }
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(0, 0, 60));
  EXPECT_EQ(environment.weather_state.dimmed_colour, (std::array<int64_t, 3>{0, 0, 60}));
}

TEST_F(WeatherTest, EachWeatherFadesInItsOwnSound) {
  const int64_t rain = Sound("rain_loop", 7);
  const int64_t wind = Sound("wind_loop", 8);
  Weather("rain", "rain_loop", 10);
  Weather("windy", "wind_loop", 10);
  Sun();
  SetEnvWeather("100,sun:windy");
  // As if the load had chosen the rain.
  environment.weather_state.sound = "rain_loop";
  UpdateEnvironment();
  EXPECT_EQ(environment.weather_state.sound, "wind_loop");
  EXPECT_TRUE(Voice(wind));
  EXPECT_FALSE(Voice(rain));
}

TEST_F(WeatherTest, AWeatherStartsOnlyAtAChangeOfTheClockHour) {
  Weather("rain", "", 5);
  Sun();
  SetEnvWeather("100,sun:rain");
  environment.weather_state.hour = 10;  // checked already this hour
  EXPECT_EQ(Until(1, 200), -1);
  // A scene without weather names never checks.
  environment.weather_state.hour = 3;
  environment.weather_state.name.clear();
  EXPECT_EQ(Until(1, 5), -1);
  EXPECT_EQ(environment.weather_state.hour, 3);
}

// A chance of 0 never starts a weather, however many hours pass; 100 starts one at the first.
TEST_F(WeatherTest, AChanceOfZeroIsNever) {
  Weather("rain", "", 1);
  Sun();
  engine_config.env_time_speed = 15.0f;  // an hour a frame
  for (const auto& [line, starts] : {std::pair{"0,sun:rain", false}, {"100,sun:rain", true}}) {
    SCOPED_TRACE(line);
    SetEnvWeather(line);
    bool started = false;
    for (int hour = 0; hour < 2000 && !started; ++hour) {
      UpdateEnvironment();
      started = environment.weather_state.state != 0;
    }
    EXPECT_EQ(started, starts);
  }
}

TEST_F(WeatherTest, AWeatherWithoutRandomSoundsPlaysNone) {
  const int64_t thunder = Sound("thunder", 9);
  Weather("rain", "", 50);
  Sun();
  SetEnvWeather("100,sun:rain");
  for (int i = 0; i < 10; ++i) UpdateEnvironment();
  EXPECT_FALSE(Voice(thunder));
  EXPECT_LT(environment.weather_state.sound_countdown, 0) << "it stays below zero";
}

TEST_F(WeatherTest, ARandomSoundPlaysWhenItsCountdownRunsOut) {
  const int64_t thunder = Sound("thunder", 9);
  Weather("rain", "", 50).rnd_sounds.Append() = "thunder";
  Sun();
  SetEnvWeather("100,sun:rain");
  UpdateEnvironment();  // the countdown is drawn from 0 ... 0 and runs out in the first frame
  EXPECT_TRUE(Voice(thunder));
  EXPECT_EQ(environment.weather_state.sound_countdown, 0);
}

TEST_F(WeatherTest, AWeatherWhoseSunIsMissingDimsNothing) {
  Weather("rain", "", 3);
  const DayOrbitLight& sun = Sun();
  SetEnvWeather("100,moon:rain");
  EXPECT_EQ(Until(0), 3);
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(180, 171, 147));
  EXPECT_EQ(Model().lights.count(0), 0u);
}

}  // namespace
