// The reader of the combat-droid types, data\combat_droid_types.dat.
#pragma once

#include "model/defs/combat_droid_types.h"

inline constexpr const char* kCombatDroidTypesFile = "data\\combat_droid_types.dat";

void LoadCombatDroidTypes();
