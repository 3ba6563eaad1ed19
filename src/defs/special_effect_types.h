// The reader of the special-effect types, data\spec_types.dat.
#pragma once

#include "model/defs/special_effect_types.h"

inline constexpr const char* kSpecialEffectTypesFile = "data\\spec_types.dat";

void LoadSpecialEffectTypes();
