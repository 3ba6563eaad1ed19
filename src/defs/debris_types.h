// The reader of the debris-piece groups, data\object types\pieces_group_types.dat.
#pragma once

#include "model/defs/debris_types.h"

inline constexpr const char* kPiecesGroupsFile = "data\\object types\\pieces_group_types.dat";

void LoadPiecesGroups();
