// Fog groups: a drifting patch of mist of a fog-group type, set up at a point with its own
// material, its billboard group and randomised drift and fading; the frame fills it with
// billboards and moves them.
#pragma once

#include <cstdint>
#include <string>

#include "model/fog_groups.h"

// Sets up a fog group at x, y, z as given (no scaling) and returns its key in FogGroups; "" when
// the type is not configured (logged).
std::string CreateFogGroup(const std::string& type_name, float x, float y, float z);

// A new vertical drift angle for the type's drift flag: about 85 degrees for 1 (rising), about
// -85 for -1 (sinking), 60 give or take 30 for 0; any other flag keeps the value given.
float DrawFogYDrift(int8_t y_move_flag, float otherwise);

// The teardown's part: frees every group's billboard group and material and forgets the groups.
void FreeFogGroups();
