// Object groups placed by one scene line: every member of the group type stands at its offset and
// turn under a pivot that the line places, turns and sizes. The members are plain entities.
#pragma once

#include <string>

#include "model/object_group_build.h"

// object_group: group type, x, y, z, rx, ry, rz, sx, sy, sz, body flag.
void PlaceObjectGroup(const std::string& value);
// The scene teardown's part: the members of the last group placed are forgotten.
void ClearObjectGroupBuild();
