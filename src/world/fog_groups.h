// Fog groups as the frame moves them: each grows its cloud one billboard at a time up to its
// type's count, fades in and out, drifts on its heading and up or down, and once faded out
// reappears near its origin with a new drift.
#pragma once

#include "model/fog_groups.h"

void UpdateFogGroups();
