// Debris pieces: a random number of short-lived physics pieces of a pieces group, thrown around a
// point. They live in the bounded debris list, which frees the oldest first.
#pragma once

#include <string>

// Throws the pieces of the group around the world point x, y, z; scale -1 means the world scale.
// A group that does not exist or lists no object types throws nothing.
void SpawnDebrisPieces(const std::string& group, float x, float y, float z, float scale);
