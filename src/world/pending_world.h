// The procedures of active objects that other subsystems call before active objects land: each
// keeps its name and arguments, and does nothing yet.
#pragma once

#include <string>

// A burst of the debris pieces of the piece group at the world point; scale -1 means the world
// scale.
void SpawnDebrisPieces(const std::string& group, float x, float y, float z, float scale);
