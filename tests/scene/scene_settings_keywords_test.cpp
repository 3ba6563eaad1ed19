// The scene lines of scene-wide values, lights and the environment: each sets its documented values
// or builds its lights with the documented numbers, positions and colours.
#include <cmath>

#include "core/colour.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/clip_playback.h"
#include "model/day_orbit_lights.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/special_effect_types.h"
#include "model/defs/weather_types.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "model/rooms.h"
#include "model/scene_lights.h"
#include "model/scene_settings.h"
#include "model/screen_messages.h"
#include "scene_fixture.h"

namespace {

using kengine::EngineKind;
using kengine::MakeHandle;

class SceneSettingsKeywordsTest : public SceneTest {
 protected:
  // Looks up a light record by number; at() throws if the light is absent.
  static const kengine::LightRecord& Light(int64_t n) { return Model().lights.at(n); }
  // Returns the world position of an engine object from its kind and number.
  static kengine::Vec3 Where(EngineKind kind, int64_t n) {
    return kengine::world_transform(MakeHandle(kind, n)).position;
  }
  static void ExpectAt(kengine::Vec3 p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-3);
    EXPECT_NEAR(p.y, y, 1e-3);
    EXPECT_NEAR(p.z, z, 1e-3);
  }
};

TEST_F(SceneSettingsKeywordsTest, SceneValuesCameraAndHeroStart) {
  // These are the defaults for start_message lines that pass -1 for colour or time.
  engine_config.scr_msg_show_max = 5;
  engine_config.scr_msg_show_time = 250;
  engine_config.scr_msg_def_color = 0xFFFFFF;
  LoadScene(
      "entity_resize_rate=2.5\n"
      "elapsed_physic_time=2\n"
      "scene_type=race\n"
      "camera_max_range=4000\n"
      "actor_camera_range_min=0.7\n"
      "entity_show_radius=1200\n"
      "camera_scene_limit_x=-50,60\n"
      "camera_scene_limit_y=0,30\n"
      "camera_scene_limit_z=-70,80\n"
      "sound_hear_dist_koef=1.5\n"
      "hero_position=1.5,2,-3,-10,90.6,5\n"
      "start_clip=intro,120\n"
      "start_message=Welcome|to the race|255,0,0|300\n"
      "start_message=Second line||-1|-1\n"
      "race_lap_max=25\n");
  // Stored unscaled.
  EXPECT_EQ(scene_settings.entity_resize_rate, 2.5f);
  // A requested 2 is raised to 6; further down, a requested 500 is lowered to 120.
  EXPECT_EQ(engine_config.elapsed_physic_time, 6);
  // The word race sets both the scene type and its stored name.
  EXPECT_EQ(world_values.scene_type, kSceneRace);
  EXPECT_EQ(world_values.scene_type_name, "race");
  // camera_max_range fills the actor camera's maximum range.
  EXPECT_EQ(engine_config.actor_camera_range_max, 4000.0f);
  EXPECT_EQ(engine_config.actor_camera_range_min, 0.7f);
  EXPECT_EQ(engine_config.entity_show_radius, 1200);
  // The show radius is copied onto the main room as well.
  EXPECT_EQ(rooms.Rooms.Read(kMainRoom).entity_show_radius, 1200.0f);
  const SceneSettings& s = scene_settings;
  EXPECT_EQ((std::array<float, 6>{s.camera_scene_limit_x_min, s.camera_scene_limit_x_max,
                                  s.camera_scene_limit_y_min, s.camera_scene_limit_y_max,
                                  s.camera_scene_limit_z_min, s.camera_scene_limit_z_max}),
            (std::array<float, 6>{-50, 60, 0, 30, -70, 80}));
  EXPECT_EQ(world_values.sound_hear_dist_koef, 1.5f);
  const HeroStartState& h = hero_start;
  // The hero start is stored unscaled, and the teleport target starts at the same point.
  EXPECT_EQ((std::array<float, 6>{h.hero_start_x, h.hero_start_y, h.hero_start_z,
                                  h.teleport_target_x, h.teleport_target_y, h.teleport_target_z}),
            (std::array<float, 6>{1.5f, 2, -3, 1.5f, 2, -3}));
  // Pitch, yaw and roll are kept exactly as given.
  EXPECT_EQ((Vec3{hero_motion.hero_pitch, hero_motion.hero_yaw, hero_motion.hero_roll}),
            (Vec3{-10, 90.6f, 5}));
  // The start yaw is the given 90.6 rounded to 91.
  EXPECT_EQ(h.hero_start_yaw, 91);
  EXPECT_EQ(h.cdrd_auto, 0);
  EXPECT_EQ(clip_playback.start_clip, "intro");
  EXPECT_EQ(clip_playback.start_clip_delay, 120);
  // A start_message line is split at vertical bars into text, second text, colour and frames.
  auto messages = Items(screen_messages.ScreenMessages);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Welcome");
  EXPECT_EQ(messages[0].second_text, "to the race");
  EXPECT_EQ(messages[0].colour, PackColour(255, 0, 0));
  EXPECT_EQ(messages[0].frames_left, 300);
  EXPECT_EQ(messages[1].colour, 0xFFFFFF);  // the defaults
  EXPECT_EQ(messages[1].frames_left, 250);
  // The line's 25 is lowered to 10; the later 0 is raised to 1.
  EXPECT_EQ(engine_config.race_lap_max_def, 10);

  // cdrd_auto leaves the start where it was; the clamps hold from the other side too.
  LoadScene("hero_position=cdrd_auto\nelapsed_physic_time=500\nrace_lap_max=0\n");
  EXPECT_EQ(hero_start.cdrd_auto, 1);
  EXPECT_EQ(hero_start.hero_start_x, 1.5f);
  EXPECT_EQ(engine_config.elapsed_physic_time, 120);
  EXPECT_EQ(engine_config.race_lap_max_def, 1);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SceneSettingsKeywordsTest, LightsAmbientAndFog) {
  DinLightType& torch = sound_light_defs.DinLightTypes.FindOrAdd("torch");
  // The type gives colour 200,100,50, two values of 4, range 300, strength 0.5 and a final 1.
  torch = {200, 100, 50, 4, 4, 300.0f, 0.5f, 1};
  LoadScene(
      "light_directional=10,20,30,255,240,220,1,2,3,1\n"
      "light_directional=100,300,200,250,250,250,0,0,0,0\n"  // the reserved light again
      "light_point=1,2,3,10,20,30,150,0.5,1\n"
      "light_spot=0,4,-2,255,60,40,300,0.5,20,40,0,-1,0.5,0\n"
      "din_light=torch,-1,0.5,2\n"
      "light_point=4,5,6,1,2,3\n"  // no range and strength: 0, 0
      "ambient_color=40,50,60\n"
      "fog=200,210,220,0.002,300,1500\n");

  // The directional light takes the number the teardown reserved, unscaled; the second line wins.
  EXPECT_EQ(scene_settings.sun_light_number, 1);
  // The second line overwrites the first: position 100,300,200, and colour 250,250,250 for both
  // diffuse and specular.
  const kengine::LightRecord& sun = Light(1);
  EXPECT_EQ(sun.kind, kengine::LightKind::kDirectional);
  EXPECT_EQ(sun.diffuse, PackColour(250, 250, 250));
  EXPECT_EQ(sun.specular, PackColour(250, 250, 250));
  ExpectAt(Where(EngineKind::kLight, 1), 100, 300, 200);
  EXPECT_TRUE(sun.shadows);

  // light_point gives position 1,2,3 scaled to 10,20,30, then colour, range 150 and strength 0.5.
  const kengine::LightRecord& point = Light(2);
  EXPECT_EQ(point.kind, kengine::LightKind::kPoint);
  ExpectAt(Where(EngineKind::kLight, 2), 10, 20, 30);
  EXPECT_EQ(point.diffuse, PackColour(10, 20, 30));
  EXPECT_EQ(point.specular, PackColour(10, 20, 30));
  EXPECT_EQ(point.range, 150.0f);
  EXPECT_EQ(point.strength, 0.5f);
  EXPECT_FALSE(point.shadows);

  // light_spot gives position 0,4,-2 scaled to 0,40,-20, then colour, range 300, strength 0.5,
  // inner and outer angles 20 and 40, and direction 0,-1,0.5.
  const kengine::LightRecord& spot = Light(3);
  EXPECT_EQ(spot.kind, kengine::LightKind::kSpot);
  ExpectAt(Where(EngineKind::kLight, 3), 0, 40, -20);
  EXPECT_EQ(spot.diffuse, PackColour(255, 60, 40));
  EXPECT_EQ(spot.specular, 0);  // no colour component call
  EXPECT_EQ((std::array<float, 4>{spot.range, spot.strength, spot.spot_inner, spot.spot_outer}),
            (std::array<float, 4>{300, 0.5f, 20, 40}));
  // Only the ratio is checked, so a normalised direction still passes: -1/0.5 = -2.
  EXPECT_NEAR(spot.direction.y / spot.direction.z, -2, 1e-5);  // along (0, -1, 0.5)
  EXPECT_TRUE(spot.shadows);

  // The light of a light type: scaled, with its flicker record.
  const kengine::LightRecord& lamp = Light(4);
  // The din_light position -1,0.5,2 is scaled by 10; colour and range come from the type.
  ExpectAt(Where(EngineKind::kLight, 4), -10, 5, 20);
  EXPECT_EQ(lamp.diffuse, PackColour(200, 100, 50));
  EXPECT_EQ(lamp.range, 300.0f);
  EXPECT_FALSE(lamp.shadows);
  // The flicker record is keyed by the light's number written as text.
  const FlickerLight* flicker = scene_lights.FlickerLights.Find("4");
  ASSERT_NE(flicker, nullptr);
  // Each amplitude is the base colour divided by 4 in integers: 200/4=50, 100/4=25, 50/4=12.
  EXPECT_EQ(flicker->amplitude, (std::array<int64_t, 3>{50, 25, 12}));
  EXPECT_EQ(flicker->flicker_period, 4);
  EXPECT_EQ(flicker->base_colour, (std::array<int64_t, 3>{200, 100, 50}));

  EXPECT_EQ(Light(5).range, 0.0f);
  EXPECT_EQ(Light(5).strength, 0.0f);
  // ambient_color sets the scene ambient colour with its values as given.
  EXPECT_EQ(Model().scene.ambient, PackColour(40, 50, 60));
  // The fog line gives colour, density 0.002, start 300 and end 1500.
  EXPECT_TRUE(Model().scene.fog);
  EXPECT_EQ(Model().scene.fog_colour, PackColour(200, 210, 220));
  EXPECT_EQ((Vec3{Model().scene.fog_density, Model().scene.fog_start, Model().scene.fog_end}),
            (Vec3{0.002f, 300, 1500}));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SceneSettingsKeywordsTest, StartTimeFogAndSkyColoursShadowsAndWeather) {
  // An hour and minute map to 15 degrees per hour counted from 6 o'clock, wrapping at 360. For
  // example, 3,30 is (3.5-6)*15 = -37.5, which is 322.5, and 11,20 is 5.333*15 = 80.
  const std::pair<const char*, float> times[] = {{"6,0", 0},   {"12,0", 90},     {"18,0", 180},
                                                 {"0,0", 270}, {"3,30", 322.5f}, {"11,20", 80}};
  for (const auto& [time, angle] : times) {
    // Each time is checked in its own load containing only that line.
    LoadScene(std::string("set_time=") + time + "\n");
    EXPECT_NEAR(environment.day_angle, angle, 1e-3) << time;
  }

  weather_types.WeatherTypes.FindOrAdd("rain").ambient_sound = "rain_loop";
  weather_types.WeatherTypes.FindOrAdd("snow");
  LoadScene(
      "env_fog=200,200,210,20,20,20,0.001,100,900\n"
      "env_back_color=100,150,240,100,150,240\n"
      "env_shadow=Additive,90,180,45,1500,512,sun\n"
      "env_weather=25,sun:rain,snow\n"
      "world_shadows=textureadditive,800,10,20,30,2048\n");
  const EnvironmentState& e = environment;
  EXPECT_EQ(scene_settings.fog_on, 1);
  // Each fog rate is (max - min) / 90 per channel: (200-20)/90 = 2, and (210-20)/90 for blue.
  EXPECT_EQ((Vec3{e.env_fog_rate_r, e.env_fog_rate_g, e.env_fog_rate_b}),
            (Vec3{2, 2, 190.0f / 90}));
  EXPECT_EQ((Vec3{e.env_fog_density, e.env_fog_start, e.env_fog_end}), (Vec3{0.001f, 100, 900}));
  EXPECT_EQ(scene_settings.sky_color_on, 1);
  EXPECT_EQ(e.env_back_color_rate_b, 0.0f);  // max equal to min: a constant colour
  const ShadowState& shadow = e.shadow_state;
  // The word Additive gives shadow mode 2.
  EXPECT_EQ(shadow.mode, 2);
  EXPECT_EQ(shadow.shadow_max_colour, (std::array<int64_t, 3>{90, 180, 45}));
  // Each rate is the colour over 90: 90/90, 180/90 and 45/90.
  EXPECT_EQ(shadow.shadow_colour_rate, (Vec3{1, 2, 0.5f}));
  EXPECT_EQ((std::array<int64_t, 2>{shadow.far_distance, shadow.texture_size}),
            (std::array<int64_t, 2>{1500, 512}));
  EXPECT_EQ(shadow.shadow_light, "sun");
  // No room_set came before: the outdoors takes the shadow mode.
  EXPECT_EQ(rooms.Rooms.Read(kMainRoom).env_shadow, 2);
  const WeatherState& weather = e.weather_state;
  // env_weather gives the chance 25, then the light name before the colon, then the weather names.
  EXPECT_EQ(weather.chance, 25);
  EXPECT_EQ(weather.light, "sun");
  EXPECT_EQ(weather.names, "rain,snow");
  // The current weather is one of the listed names, picked at random.
  EXPECT_TRUE(weather.name == "rain" || weather.name == "snow") << weather.name;
  EXPECT_EQ(weather.state, 0);
  // textureadditive gives mode 3, and world_shadows also fills the main room's values checked
  // below.
  EXPECT_EQ(engine_config.shadow_mode, 3);
  EXPECT_EQ(engine_config.shadow_range, 800);
  EXPECT_EQ(engine_config.shadow_color, PackColour(10, 20, 30));
  EXPECT_EQ(engine_config.shadow_tex_size, 2048);
  const Room& main = rooms.Rooms.Read(kMainRoom);
  EXPECT_EQ((std::array<int64_t, 4>{main.shadow_mode, main.shadow_range, main.shadow_colour,
                                    main.shadow_tex_size}),
            (std::array<int64_t, 4>{3, 800, PackColour(10, 20, 30), 2048}));

  // Both names come up over several loads; the next load starts without weather or shadows.
  bool seen_rain = false, seen_snow = false;
  // Twenty loads give both names a chance to be picked.
  for (int i = 0; i < 20; ++i) {
    LoadScene("env_weather=25,sun:rain,snow\n");
    seen_rain |= environment.weather_state.name == "rain";
    seen_snow |= environment.weather_state.name == "snow";
  }
  EXPECT_TRUE(seen_rain && seen_snow);
  // A load with no weather, shadow or fog lines resets all three.
  LoadScene("set_time=12,0\n");
  EXPECT_EQ(environment.weather_state.name, "");
  EXPECT_EQ(environment.shadow_state.mode, 0);
  EXPECT_EQ(scene_settings.fog_on, 0);
  EXPECT_TRUE(ErrorLines().empty());
}

// An unknown weather name is logged and left out; the known names stay the scene's weathers.
TEST_F(SceneSettingsKeywordsTest, AnUnknownWeatherNameSkipsOnlyThatName) {
  weather_types.WeatherTypes.FindOrAdd("rain");
  weather_types.WeatherTypes.FindOrAdd("snow");
  // hail and fog are unconfigured, while rain and snow are kept in their order.
  LoadScene("env_weather=40,sun:hail,rain,fog,snow\n");
  const WeatherState& weather = environment.weather_state;
  EXPECT_EQ(weather.chance, 40);
  EXPECT_EQ(weather.names, "rain,snow");
  EXPECT_TRUE(weather.name == "rain" || weather.name == "snow") << weather.name;
  const std::vector<std::string> errors = ErrorLines();
  ASSERT_EQ(errors.size(), 2u);
  // Each error starts with the message for its unknown name, in the order the names appear on the
  // line.
  EXPECT_EQ(errors[0].find("! ! Weather type not configured : hail !"), 0u);
  EXPECT_EQ(errors[1].find("! ! Weather type not configured : fog !"), 0u);
}

TEST_F(SceneSettingsKeywordsTest, SunsWithTheirModelFlareAndLight) {
  // A type built from a sphere, used as the sun's visible body.
  Type("sun_ball", "create,sphere,2,8,8");
  SunType& sun = special_effect_types.SunTypes.FindOrAdd("sun");
  sun.object = "sun_ball";
  sun.orbit = {100, 0, 800, 600, -2000};
  sun.lens_flare = "flare";
  sun.angle_add = 0;
  sun.light_kind = "direct";
  // colour_rate becomes each channel over 90: 2, 1 and 0.5.
  sun.light_color = {180, 90, 45};
  sun.look_at = {1, 2, 3};
  sun.shadows_off = 1;
  SunType& moon = special_effect_types.SunTypes.FindOrAdd("moon");
  moon.light_kind = "spot";
  moon.angle_add = 180;
  special_effect_types.SunTypes.FindOrAdd("odd").light_kind = "lamp";
  LensFlareType& flare = special_effect_types.LensFlareTypes.FindOrAdd("flare");
  // Each flare layer gives a texture, a blend word and an alpha, followed by burst and halo sizes
  // 120 and 300.
  flare = {"halo.png,add,200", "circle.png,color,120", "burst.png,alpha,0", 120, 300};
  for (const char* texture : {"halo.png", "circle.png", "burst.png"})
    dir_.Write(std::string("res/") + texture, TexturePicture());
  Add3DArchive("res", 0);
  // The lens flare attaches to this main camera.
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);

  // set_time 12,0 puts the day angle at noon, the position checked below.
  LoadScene("set_time=12,0\nenv_sun=day,sun\nenv_sun=night,moon\nenv_sun=strange,odd\n");
  const DayOrbitLight* day = day_orbit_lights.DayOrbitLights.Find("day");
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->colour_rate, (Vec3{2, 1, 0.5f}));
  EXPECT_EQ(day->max_colour, (std::array<int64_t, 3>{180, 90, 45}));
  const kengine::LightRecord& light = Light(day->light);
  EXPECT_EQ(light.kind, kengine::LightKind::kDirectional);
  EXPECT_EQ(light.diffuse, 0);  // the day update colours it
  EXPECT_EQ(light.specular, PackColour(255, 255, 255));
  // shadows_off 1 turns the light's shadows off.
  EXPECT_FALSE(light.shadows);
  // At noon the body stands at the top of its orbit: x of the centre, y of the radius, z height.
  ExpectAt(Where(EngineKind::kLight, day->light), 100, 600, -2000);
  ExpectAt(Where(EngineKind::kEntity, day->entity), 100, 600, -2000);
  ExpectAt(Where(EngineKind::kNode, day->node), 100, 600, -2000);

  // The flare on the main camera, its materials built burst, circle, halo and handed halo first.
  const kengine::EffectRecord& effect = Model().effects.at(day->lens_flare);
  EXPECT_EQ(effect.kind, kengine::EffectKind::kLensFlare);
  EXPECT_EQ(effect.camera, MakeHandle(EngineKind::kCamera, number_pools.main_camera_number));
  EXPECT_EQ((std::array<float, 2>{effect.burst_size, effect.halo_size}),
            (std::array<float, 2>{120, 300}));
  auto texture_of = [](const std::shared_ptr<kengine::MaterialData>& m) {
    return Model().textures.at(m->layers.at(0).texture).file;
  };
  EXPECT_EQ(texture_of(effect.halo_material), "halo.png");
  // The word add gives blending 1, and the alpha 200 goes into the diffuse colour.
  EXPECT_EQ(effect.halo_material->blending, 1);
  EXPECT_EQ(effect.halo_material->diffuse, PackColour(255, 255, 255, 200));
  EXPECT_EQ(texture_of(effect.circle_material), "circle.png");
  // The word color gives blending 4; alpha gives blending 3 with depth writes off.
  EXPECT_EQ(effect.circle_material->blending, 4);
  EXPECT_EQ(texture_of(effect.burst_material), "burst.png");
  EXPECT_EQ(effect.burst_material->blending, 3);
  EXPECT_FALSE(effect.burst_material->depth_write);
  // Finds a material's number in the model by pointer, or -1 if it is absent.
  auto number_of = [](const std::shared_ptr<kengine::MaterialData>& m) {
    for (const auto& [n, material] : Model().materials)
      if (material == m) return n;
    return int64_t{-1};
  };
  // The burst material has the lowest number and the halo the highest.
  EXPECT_LT(number_of(effect.burst_material), number_of(effect.circle_material));
  EXPECT_LT(number_of(effect.circle_material), number_of(effect.halo_material));

  // A spot moon opposite the sun; an unknown light kind makes a point light, not a kind 0.
  const DayOrbitLight& night = day_orbit_lights.DayOrbitLights.Read("night");
  // The moon type has light kind spot and an angle_add of 180.
  EXPECT_EQ(Light(night.light).kind, kengine::LightKind::kSpot);
  // With no orbit set, the moon's light stays at the origin.
  ExpectAt(Where(EngineKind::kLight, night.light), 0, 0, 0);
  // The moon names no object and no lens flare, so both stay 0.
  EXPECT_EQ(night.entity, 0);
  EXPECT_EQ(night.lens_flare, 0);
  EXPECT_EQ(Light(day_orbit_lights.DayOrbitLights.Read("strange").light).kind,
            kengine::LightKind::kPoint);

  // The same name again replaces the body: nothing of the first stays behind.
  const DayOrbitLight first = *day;
  LoadScene("set_time=12,0\nenv_sun=day,sun\nenv_sun=day,sun\n");
  const DayOrbitLight& again = day_orbit_lights.DayOrbitLights.Read("day");
  // Only the second day's flare remains.
  EXPECT_EQ(Model().effects.size(), 1u);
  EXPECT_EQ(Model().effects.count(again.lens_flare), 1u);
  EXPECT_EQ(Model().lights.count(again.light), 1u);
  EXPECT_NE(first.lens_flare, again.lens_flare);
  EXPECT_TRUE(ErrorLines().empty());

  // The next scene frees every body.
  LoadScene("set_time=12,0\n");
  EXPECT_TRUE(Model().effects.empty());
  EXPECT_TRUE(day_orbit_lights.DayOrbitLights.Empty());
}

}  // namespace
