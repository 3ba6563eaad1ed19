// The reader of the movement definitions, data\move_types.dat.
#pragma once

#include "model/defs/movement_defs.h"

inline constexpr const char* kMovementDefsFile = "data\\move_types.dat";

// One "move_type=name,kind,x,y,z,speed,easing" line per movement; the fields a line leaves out keep
// their earlier values.
void LoadMovementDefs();
