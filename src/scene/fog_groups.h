// Fog groups: a drifting patch of mist of a fog-group type, set up at a point with its own
// material, its billboard group and randomised drift and fading; the frame fills it with
// billboards and moves them.
#pragma once

#include <string>

#include "model/fog_groups.h"

// Sets up a fog group at x, y, z as given (no scaling) and returns its key in FogGroups; "" when
// the type is not configured (logged).
std::string CreateFogGroup(const std::string& type_name, float x, float y, float z);

// The teardown's part: frees every group's billboard group and material and forgets the groups.
void FreeFogGroups();
