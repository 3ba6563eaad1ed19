// The reader of the turret types, data\turret_types.dat.
#pragma once

#include "model/defs/turret_types.h"

inline constexpr const char* kTurretTypesFile = "data\\turret_types.dat";

void LoadTurretTypes();
