// The reader of the fog-group types, data\fog_group_types.dat.
#pragma once

#include "model/defs/fog_group_types.h"

inline constexpr const char* kFogGroupTypesFile = "data\\fog_group_types.dat";

void LoadFogGroupTypes();
