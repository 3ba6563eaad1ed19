// The reader of the town relations and trade factors, data\town\relations.dat.
#pragma once

#include "model/defs/relations.h"

inline constexpr const char* kRelationsFile = "data\\town\\relations.dat";

void LoadRelations();
