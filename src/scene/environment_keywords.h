// The scene lines that describe the environment the day-and-night update animates: the start time,
// the fog and sky colours over the day, the shadows that follow a sun, the weather that may come,
// and the world shadows of the outdoors.
#pragma once

#include <string>

#include "model/environment.h"

// set_time: hour, minute. 06:00 is day angle 0, noon 90, 18:00 180, midnight 270.
void SetSceneTime(const std::string& value);
// env_fog: max r, g, b, min r, g, b, density, start, end.
void SetEnvFog(const std::string& value);
// env_back_color: max r, g, b, min r, g, b.
void SetEnvBackColor(const std::string& value);
// env_shadow: mode word, r, g, b, range, texture size, sun name; the current room takes the mode.
void SetEnvShadow(const std::string& value);
// env_weather: chance "," sun name ":" weather names; one of them is chosen as the current weather.
void SetEnvWeather(const std::string& value);
// world_shadows: mode word, range, r, g, b, texture size; main_room takes them too.
void SetWorldShadows(const std::string& value);

// The teardown's part: no shadows follow a sun, and a running weather stops with its sound; the
// next scene starts without weather.
void ResetSceneEnvironment();
