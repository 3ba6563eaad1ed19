// The reader of the townspeople types and their scripts, data\town\npc_types.dat.
#pragma once

#include "model/defs/npc_types.h"

inline constexpr const char* kNpcTypesFile = "data\\town\\npc_types.dat";

void LoadNpcTypes();
