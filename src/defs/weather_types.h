// The reader of the weather types, data\weather.dat.
#pragma once

#include "model/defs/weather_types.h"

inline constexpr const char* kWeatherTypesFile = "data\\weather.dat";

void LoadWeatherTypes();
