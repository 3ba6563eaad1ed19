// The demo location's ambience over many headless frames of the whole frame loop, read back from
// the engine and sound records: the town's day with its sun, fog and sky, the weather that comes
// and goes, the fountain's waves and the animated materials; the dungeon's flickering torches; the
// race's opening camera flight.
#include <cmath>
#include <filesystem>
#include <set>

#include "ambience_fixture.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "model/clip_playback.h"
#include "model/data_model.h"
#include "model/day_orbit_lights.h"
#include "model/defs/camera_clips.h"
#include "model/defs/weather_types.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/game_start.h"
#include "model/object_entities.h"
#include "model/resource_cache.h"
#include "model/scene_lights.h"
#include "model/water_planes.h"
#include "platform/media/sounds.h"

namespace {

using kengine::EngineKind;

class DemoAmbienceTest : public AmbienceTest {
 protected:
  void SetUp() override {
    AmbienceTest::SetUp();
    namespace fs = std::filesystem;
    const std::string game = std::string(KESTROV_SOURCE_DIR) + "/game";
    fs::copy(game + "/data", dir_ / "data", fs::copy_options::recursive);
    fs::create_directory_symlink(game + "/resources", dir_ / "resources");
    StartMedia();
  }

  // The demo scene started as the program starts its first game.
  void Start(const std::string& scene) {
    LoadEngineConfig();
    ReadResourcesFile();
    Parse3DScripts();
    CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
    LoadDefinitionFiles();
    world_values.scene_name = scene;
    StartFirstGame();
    ASSERT_EQ(LogLines().end()[-3], "Error count : 0");
  }

  static const DayOrbitLight& Body(const std::string& name) {
    return *day_orbit_lights.DayOrbitLights.Find(name);
  }

  // The day's colour of one channel as the day update makes it: daylight x (max - min) / 90,
  // held within [min, max].
  static int64_t DayChannel(float daylight, int64_t max, int64_t min) {
    const float c = daylight * static_cast<float>(max - min) / 90.0f;
    return RoundHalfEven(std::clamp(c, static_cast<float>(min), static_cast<float>(max)));
  }
};

TEST_F(DemoAmbienceTest, TheTownsSunFogAndSkyFollowTheDay) {
  Start("town.scn");
  EXPECT_EQ(environment.day_angle, 80.0f) << "set_time 11:20";
  const float speed = engine_config.env_time_speed;
  ASSERT_GT(speed, 0.0f);
  // A whole day in a few minutes.
  EXPECT_LE(360.0f / speed / 60.0f, 300.0f);
  const int checks[] = {1, 250, 1500, 3000};
  int frame = 0;
  for (int check : checks) {
    while (frame < check) {
      RunFramePass();
      ++frame;
    }
    const float a = environment.day_angle;
    SCOPED_TRACE("frame " + std::to_string(frame) + ", angle " + std::to_string(a));
    ASSERT_LT(a, 180.0f);
    const float daylight = a < 90.0f ? a : 180.0f - a;
    // The sun: on its orbit at the day angle, at its colour x the angle's level.
    const DayOrbitLight& sun = Body("town_sun");
    const Vec3 at = Position(EngineKind::kLight, sun.light);
    EXPECT_NEAR(at[0], 1500 * std::cos(a * 0.0174532925f), 0.05);
    EXPECT_NEAR(at[1], 900 * std::sin(a * 0.0174532925f), 0.05);
    EXPECT_EQ(at[2], -2500.0f);
    const std::array<int64_t, 3> sun_max{255, 245, 220};
    std::array<int64_t, 3> sun_colour{};
    for (int i = 0; i < 3; ++i)
      sun_colour[i] = RoundHalfEven(daylight * static_cast<float>(sun_max[i]) / 90.0f);
    if (environment.weather_state.state == 0) {
      EXPECT_EQ(Rgb(Light(sun.light).diffuse), sun_colour);
    }
    EXPECT_FALSE(Light(sun.light).hidden);
    EXPECT_TRUE(Light(Body("moon").light).hidden);
    // Fog and sky from env_fog 200,210,225 / 40,45,60 and env_back_color 150,190,235 / 20,25,45.
    EXPECT_EQ(Rgb(Model().scene.fog_colour),
              (std::array<int64_t, 3>{DayChannel(daylight, 200, 40), DayChannel(daylight, 210, 45),
                                      DayChannel(daylight, 225, 60)}));
    EXPECT_EQ(Rgb(Model().cameras.at(number_pools.main_camera_number).back_colour),
              (std::array<int64_t, 3>{DayChannel(daylight, 150, 20), DayChannel(daylight, 190, 25),
                                      DayChannel(daylight, 235, 45)}));
  }
  // Into the night: the sun sets, the moon rises, and the sky keeps the evening's colour.
  while (environment.day_angle < 250.0f) RunFramePass();
  EXPECT_TRUE(Light(Body("town_sun").light).hidden);
  EXPECT_FALSE(Light(Body("moon").light).hidden);
  EXPECT_EQ(Rgb(Model().cameras.at(number_pools.main_camera_number).back_colour),
            (std::array<int64_t, 3>{20, 25, 45}));
}

TEST_F(DemoAmbienceTest, TheTownsWeatherComesWithinMinutesAndGoesAgain) {
  Start("town.scn");
  // Sure to come at the next full hour, while the sun is up: with the scene's own chance the hour
  // it comes depends on every other draw of the random numbers, and at night there is no sun to
  // dim.
  environment.weather_state.chance = 100;
  const WeatherState& w = environment.weather_state;
  int frame = 0;
  while (w.state == 0 && frame < 3 * 60 * 60) {
    RunFramePass();
    ++frame;
  }
  ASSERT_EQ(w.state, 1) << "no weather within 3 minutes";
  const WeatherType& type = weather_types.WeatherTypes.Read(w.name);
  EXPECT_EQ(w.sound, type.ambient_sound);
  // Its emitters from the type's lines, and its sound looping.
  const std::vector<int64_t> emitters = Items(environment.weather_state.emitters);
  ASSERT_EQ(static_cast<int64_t>(emitters.size()), type.emitters.Size());
  for (int64_t emitter : emitters) EXPECT_EQ(IsParticleEmitter(emitter), 1);
  const int64_t sound = resource_cache.LoadedSounds.Read(w.sound).sound;
  auto looping = [&] {
    for (const SoundVoice& v : sounds_playing())
      if (v.sound == sound && v.loop) return true;
    return false;
  };
  for (int i = 0; i < 120; ++i) RunFramePass();
  EXPECT_TRUE(looping());
  const DayOrbitLight& sun = Body("town_sun");
  EXPECT_NE(Light(sun.light).diffuse, PackColour(sun.colour[0], sun.colour[1], sun.colour[2]))
      << "dimmed";

  int guard = 0;
  while (w.state == 1 && ++guard < 4000) RunFramePass();
  ASSERT_EQ(w.state, 2);
  for (int64_t emitter : emitters) EXPECT_EQ(IsParticleEmitter(emitter), 0);
  while (w.state == 2 && ++guard < 8000) RunFramePass();
  ASSERT_EQ(w.state, 0);
  EXPECT_FALSE(looping());
  RunFramePass();
  EXPECT_EQ(Light(sun.light).diffuse, PackColour(sun.colour[0], sun.colour[1], sun.colour[2]))
      << "given back";
}

TEST_F(DemoAmbienceTest, TheFountainWavesAndTheTownsMaterialsScrollAndPulse) {
  Start("town.scn");
  ASSERT_EQ(water_planes.WaterPlanes.Size(), 1);
  const WaterPlane& fountain = *water_planes.WaterPlanes.First();
  const int64_t beacon = [] {
    List<MaterialEffect>& all = object_entities.MaterialEffects;
    for (all.Reset(); const MaterialEffect* e = all.Next();)
      if (e->kind == "scroll_fix") return e->material;
    return int64_t{0};
  }();
  const int64_t lamp_head = [] {
    List<MaterialEffect>& all = object_entities.MaterialEffects;
    for (all.Reset(); const MaterialEffect* e = all.Next();)
      if (e->kind == "emissive") return e->material;
    return int64_t{0};
  }();
  ASSERT_NE(beacon, 0);
  ASSERT_NE(lamp_head, 0);
  std::set<float> offsets;
  std::set<int64_t> glows;
  float height = Model().meshes.at(fountain.mesh)->positions[1].y;
  for (int i = 0; i < 30; ++i) {
    const float phase = fountain.phase;
    RunFramePass();
    EXPECT_FLOAT_EQ(fountain.phase, std::fmod(phase + fountain.phase_speed, 360.0f));
    const float now = Model().meshes.at(fountain.mesh)->positions[1].y;
    EXPECT_NE(now, height) << "the grid changes with the phase";
    height = now;
    offsets.insert(Material(beacon).layers.at(0).offset_u);
    glows.insert(Material(lamp_head).emissive);
  }
  EXPECT_EQ(offsets.size(), 30u) << "the beacon scrolls";
  EXPECT_GE(glows.size(), 10u) << "the lamp heads pulse";
}

TEST_F(DemoAmbienceTest, TheDungeonsTorchesFlicker) {
  Start("dungeon.scn");
  std::vector<int64_t> torches;
  Map<FlickerLight>& lights = scene_lights.FlickerLights;
  for (lights.Reset(); const FlickerLight* f = lights.Next();)
    if (f->base_colour == std::array<int64_t, 3>{255, 150, 60}) torches.push_back(f->light);
  ASSERT_GE(torches.size(), 7u) << "six torches and the din_light";
  // Around (255, 150, 60) by up to 2.5 x (63, 37, 15), each channel within 0 ... 255.
  std::set<int64_t> colours;
  for (int i = 0; i < 120; ++i) {
    RunFramePass();
    for (int64_t light : torches) {
      const std::array<int64_t, 3> c = Rgb(Light(light).diffuse);
      ASSERT_EQ(Light(light).diffuse, PackColour(c[0], c[1], c[2]));
      EXPECT_GE(c[0], 255 - 158);
      EXPECT_NEAR(c[1], 150, 93);
      EXPECT_NEAR(c[2], 60, 38);
      colours.insert(Light(light).diffuse);
    }
  }
  EXPECT_GE(colours.size(), 10u);
}

TEST_F(DemoAmbienceTest, TheRaceOpensWithACameraFlightAndHandsTheViewBack) {
  Start("race.scn");
  const std::string clip_name = clip_playback.start_clip;
  const CameraClip* clip = camera_clips.CameraClips.Find(clip_name);
  ASSERT_TRUE(clip) << clip_name;
  std::vector<ClipPathPoint> points = Items(const_cast<CameraClip*>(clip)->path_points);
  ASSERT_GE(points.size(), 3u);
  int frame = 0;
  while (clip_playback.clip_playing == 0 && frame < 200) {
    RunFramePass();
    ++frame;
  }
  ASSERT_EQ(clip_playback.clip_playing, 1);
  const Vec3 hero_at{hero_start.hero_start_x, hero_start.hero_start_y, hero_start.hero_start_z};
  // The camera stands on each point as the flight moves on from it.
  std::vector<int64_t> reached;
  int64_t index = 0;
  while (clip_playback.clip_playing == 1 && frame < 5000) {
    RunFramePass();
    ++frame;
    if (clip_playback.clip_playing == 1 && clip_playback.clip_state.point_index != index) {
      index = clip_playback.clip_state.point_index;
      reached.push_back(index - 1);
      EXPECT_EQ(clip_playback.clip_state.cam_position, points[index - 1].cam_position);
    }
  }
  ASSERT_EQ(clip_playback.clip_playing, 0) << "still flying after " << frame << " frames";
  EXPECT_EQ(reached.size(), points.size() - 1);
  EXPECT_EQ(IsCamera(number_pools.clip_camera_number), 0);
  const Vec3 back{hero_start.hero_start_x, hero_start.hero_start_y, hero_start.hero_start_z};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], hero_at[i], 0.01);
}

}  // namespace
