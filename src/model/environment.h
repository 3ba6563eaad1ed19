// The scene's environment as its file describes it: the world clock's start, the fog and sky
// colours over the day, the world shadows that follow a sun and the weather that may come. The
// day-and-night update animates them; the scene load sets them and the teardown resets them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

// The shadows driven by one sun's strength over the day.
struct ShadowState {
  int64_t mode;        // 0 none, 1 modulative, 2 additive, 3 textureadditive
  Vec3 shadow_colour;  // current colour
  std::array<int64_t, 3> shadow_max_colour;
  std::string shadow_light;  // the env_sun whose strength drives the colour
  int64_t far_distance;
  int64_t texture_size;
  Vec3 shadow_colour_rate;  // shadow_max_colour / 90
};

// The scene's weather: which may come, the one chosen, and its running state.
struct WeatherState {
  int8_t state;  // 0 idle, 1 running, 2 ending
  int64_t countdown;
  std::string name;  // the current weather; empty when the scene has none
  int64_t chance;    // percent at an hour change
  Vec3 emitter_position;
  std::string sound;  // ambient sound of the current weather
  int64_t sound_countdown;
  List<int64_t> emitters;
  int64_t hour;
  std::string light;  // the env_sun the weather dims
  std::array<int64_t, 3> dimmed_colour;
  float volume;
  int64_t target_volume;
  std::string names;  // the scene's weather names, separated by ","
};

struct EnvironmentState {
  float world_time = 0.0f;  // seconds of the day
  float day_angle = 0.0f;   // 0 = 06:00, 90 = noon, 180 = 18:00, 270 = midnight
  int64_t clock_hour = 0;   // 0..23, taken by the weather's start check
  float daylight = 0.0f;    // 0..90, the brightness of the day; it keeps its value at night
  // The brightness of the last sun or moon and of the shadows: where the angle gives none (at
  // exactly 0 or 90), the previous body's or frame's value stands.
  float light_level = 0.0f;
  float shadow_level = 0.0f;
  // Fog colour limits over the day and their steps per degree of daylight.
  int64_t env_fog_max_r = 0, env_fog_max_g = 0, env_fog_max_b = 0;
  int64_t env_fog_min_r = 0, env_fog_min_g = 0, env_fog_min_b = 0;
  float env_fog_rate_r = 0.0f, env_fog_rate_g = 0.0f, env_fog_rate_b = 0.0f;
  float env_fog_density = 0.0f, env_fog_start = 0.0f, env_fog_end = 0.0f;
  // Sky colour limits and steps, the same way.
  int64_t env_back_color_max_r = 0, env_back_color_max_g = 0, env_back_color_max_b = 0;
  int64_t env_back_color_min_r = 0, env_back_color_min_g = 0, env_back_color_min_b = 0;
  float env_back_color_rate_r = 0.0f, env_back_color_rate_g = 0.0f, env_back_color_rate_b = 0.0f;
  // The colours the day gave the fog and the sky last.
  float fog_color_r = 0.0f, fog_color_g = 0.0f, fog_color_b = 0.0f;
  float sky_color_r = 0.0f, sky_color_g = 0.0f, sky_color_b = 0.0f;
  ShadowState shadow_state{};
  WeatherState weather_state{};
};
// Owner: scene/environment_keywords, world/environment, world/weather
inline EnvironmentState environment;
