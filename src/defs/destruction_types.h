// The reader of the destruction types, data\obj_destr_types.dat.
#pragma once

#include "model/defs/destruction_types.h"

inline constexpr const char* kDestructionTypesFile = "data\\obj_destr_types.dat";

void LoadDestructionTypes();
