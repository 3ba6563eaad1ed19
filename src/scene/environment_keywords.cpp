/*
 * Reads the environment scene lines into the shared environment state, scene_settings and the
 * rooms. Each setter checks its fields first and leaves everything as it was when a check fails.
 * Fog and sky colours store a max and a min per channel and derive from them a per-degree rate for
 * the day-and-night update. ResetSceneEnvironment clears the shadow mode and the weather at
 * teardown.
 */
#include "scene/environment_keywords.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/log.h"
#include "defs/engine_config.h"
#include "model/defs/weather_types.h"
#include "model/scene_settings.h"
#include "platform/system.h"
#include "scene/rooms.h"
#include "scene/scene_line_check.h"
#include "services/sound_playback.h"

namespace {

// The shadow mode of a word (any letter case); -1 for a word that names none.
int64_t ShadowModeOf(const std::string& word) {
  // Case is folded first, so "Additive" and "ADDITIVE" both give 2.
  const std::string w = LowerCase(word);
  if (w == "additive") return 2;
  if (w == "modulative") return 1;
  if (w == "textureadditive") return 3;
  if (w == "none") return 0;
  return -1;
}

// Per channel (max - min) / 90: the step per degree of daylight.
float Rate(int64_t max, int64_t min) { return static_cast<float>(max - min) / 90.0f; }

}  // namespace

void SetSceneTime(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {1, 2})) return;
  // 27:99 would set a time of day that is none.
  const int64_t hour = IntegerField(value, 1), minute = IntegerField(value, 2);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
    LogSceneLineSkipped(value, "no time of day : hour 0 ... 23, minute 0 ... 59");
    return;
  }
  // The day angle counts from 06:00 at 15 degrees per hour. 12:30 gives h 6, m 0.5 and angle 97.5;
  // 03:00 gives h -3, which wraps to 21, and angle 315.
  int64_t h = hour - 6;
  if (h < 0) h += 24;
  // The minutes are a fraction of the hour: 3:30 is 3.5 hours.
  const float m = static_cast<float>(minute) / 60.0f;
  environment.day_angle = (static_cast<float>(h) + m) * 15.0f;
}

void SetEnvFog(const std::string& value) {
  if (!CheckSceneLine(value, ",", 6, {1, 2, 3, 4, 5, 6, 7, 8, 9})) return;
  EnvironmentState& e = environment;
  e.env_fog_max_r = IntegerField(value, 1);
  e.env_fog_max_g = IntegerField(value, 2);
  e.env_fog_max_b = IntegerField(value, 3);
  e.env_fog_min_r = IntegerField(value, 4);
  e.env_fog_min_g = IntegerField(value, 5);
  e.env_fog_min_b = IntegerField(value, 6);
  e.env_fog_density = FloatField(value, 7);
  e.env_fog_start = FloatField(value, 8);
  e.env_fog_end = FloatField(value, 9);
  e.env_fog_rate_r = Rate(e.env_fog_max_r, e.env_fog_min_r);
  e.env_fog_rate_g = Rate(e.env_fog_max_g, e.env_fog_min_g);
  e.env_fog_rate_b = Rate(e.env_fog_max_b, e.env_fog_min_b);
  scene_settings.fog_on = 1;
}

void SetEnvBackColor(const std::string& value) {
  if (!CheckSceneLine(value, ",", 6, {1, 2, 3, 4, 5, 6})) return;
  EnvironmentState& e = environment;
  e.env_back_color_max_r = IntegerField(value, 1);
  e.env_back_color_max_g = IntegerField(value, 2);
  e.env_back_color_max_b = IntegerField(value, 3);
  e.env_back_color_min_r = IntegerField(value, 4);
  e.env_back_color_min_g = IntegerField(value, 5);
  e.env_back_color_min_b = IntegerField(value, 6);
  e.env_back_color_rate_r = Rate(e.env_back_color_max_r, e.env_back_color_min_r);
  e.env_back_color_rate_g = Rate(e.env_back_color_max_g, e.env_back_color_min_g);
  e.env_back_color_rate_b = Rate(e.env_back_color_max_b, e.env_back_color_min_b);
  scene_settings.sky_color_on = 1;
}

void SetEnvShadow(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {2, 3, 4, 5, 6})) return;
  ShadowState& shadow = environment.shadow_state;
  const int64_t mode = ShadowModeOf(Field(value, 1));
  // "none" is no word of this line: it leaves the mode, as any other word does.
  if (mode > 0) shadow.mode = mode;
  shadow.shadow_max_colour = {IntegerField(value, 2), IntegerField(value, 3),
                              IntegerField(value, 4)};
  shadow.far_distance = IntegerField(value, 5);
  shadow.texture_size = IntegerField(value, 6);
  shadow.shadow_light = Field(value, 7);
  // The colour rate is max / 90 per channel, with no minimum to subtract: a max of 180 gives 2 per
  // degree.
  for (int i = 0; i < 3; ++i)
    shadow.shadow_colour_rate[i] = static_cast<float>(shadow.shadow_max_colour[i]) / 90.0f;
  // The room takes shadow.mode after the update, so with "none" or an unknown word it takes the
  // mode that was already set.
  CurrentRoom().env_shadow = shadow.mode;
}

void SetEnvWeather(const std::string& value) {
  // The value splits at ":" into the head (chance, sun name) and the comma list of weather names;
  // "30,sun:rain,snow" gives head "30,sun" and names "rain,snow".
  const std::string head = TextField(value, 1, ":");
  const std::string names = TextField(value, 2, ":");
  if (!CheckSceneLine(head, ",", 1, {1})) return;
  // Without names there is nothing to choose from.
  if (names.empty()) {
    WriteLog("! Scene line skipped : env_weather=" + value + " (no weather names) !");
    return;
  }
  // An unknown name is left out; the others stay the scene's weathers.
  std::string known;
  int64_t count = 0;
  for (int64_t i = 1; i <= CountFields(names, ","); ++i) {
    const std::string name = TextField(names, i, ",");
    if (!weather_types.WeatherTypes.Find(name)) {
      WriteLog("! ! Weather type not configured : " + name + " !");
      continue;
    }
    // Known names are joined with a comma only between them: "rain" and then "snow" give
    // "rain,snow".
    known += (count++ == 0 ? "" : ",") + name;
  }
  // When no name was known the line changes nothing, not even the chance or the light.
  if (count == 0) return;
  WeatherState& weather = environment.weather_state;
  weather.chance = IntegerField(head, 1);
  weather.light = Field(head, 2);
  weather.names = known;
  // A random one of the known names becomes the current weather, picked by its field number in the
  // joined list.
  weather.name = TextField(known, rand_upto(count - 1) + 1, ",");
  const WeatherType& type = weather_types.WeatherTypes.Read(weather.name);
  // Only a weather type with an ambient sound sets the sound. The volume then starts at 0, with
  // the sound's named volume as its target.
  if (!type.ambient_sound.empty()) {
    weather.sound = type.ambient_sound;
    weather.volume = 0.0f;
    weather.target_volume = GetNamedSoundVolume(weather.sound);
  }
}

void SetWorldShadows(const std::string& value) {
  if (!CheckSceneLine(value, ",", 1, {2, 3, 4, 5, 6})) return;
  ReplaceWorldShadows(
      ShadowModeOf(Field(value, 1)), IntegerField(value, 2),
      PackColour(IntegerField(value, 3), IntegerField(value, 4), IntegerField(value, 5)),
      IntegerField(value, 6));
  // These fields are read after ReplaceWorldShadows, so the main room takes the engine
  // configuration's shadow values as they stand after that call; the main room also becomes the
  // current room.
  const EngineConfig& config = engine_config;
  Room& room = MakeRoomCurrent(kMainRoom);
  room.shadow_mode = config.shadow_mode;
  room.shadow_range = config.shadow_range;
  room.shadow_colour = config.shadow_color;
  room.shadow_tex_size = config.shadow_tex_size;
}

void ResetSceneEnvironment() {
  environment.shadow_state.mode = 0;
  WeatherState& weather = environment.weather_state;
  // The sound name is read before the state is reset, since the reset clears it; the sound is
  // stopped only when a weather state of 1 or more has a sound.
  if (weather.state >= 1 && !weather.sound.empty()) StopNamedSound(weather.sound);
  weather = WeatherState{};
}
