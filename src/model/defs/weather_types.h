// Weather types: spells of weather with particle emitters, an ambient sound, random sounds and a
// dimming of the sun light, started by the day-and-night cycle of a scene that names them.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct WeatherType {
  std::string ambient_sound;
  List<std::string> emitters;  // each "particle script,x,y,z"
  int64_t time_min;            // frames
  int64_t time_max;
  int64_t rnd_sound_interval;  // longest wait in frames between two random sounds
  int64_t light_dicrease;      // packed colour the sun light is dimmed toward
  List<std::string> rnd_sounds;
};

struct WeatherTypesState {
  Map<WeatherType> WeatherTypes;
};
// Owner: defs/weather_types
inline WeatherTypesState weather_types;
