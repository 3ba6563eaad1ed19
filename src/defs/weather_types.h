// The reader of the weather types, data\weather.dat.
#pragma once

#include "model/defs/weather_types.h"

inline constexpr const char* kWeatherTypesFile = "data\\weather.dat";

void LoadWeatherTypes();
// The sounds the weather types name, decoded ahead on worker threads once the sound definitions are
// read: the weather loads its sounds last of all definitions, and Ogg sounds take long to set up.
void DecodeWeatherSoundsAhead();
