// The reader of the actor types, data\actor_types.dat.
#pragma once

#include "model/defs/actor_types.h"

inline constexpr const char* kActorTypesFile = "data\\actor_types.dat";

void LoadActorTypes();
