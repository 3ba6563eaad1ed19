// Debris pieces: a random number of short-lived physics pieces of a pieces group, thrown around a
// point. They live in the bounded debris list, which frees the oldest first.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

// Where the pieces' bodies start: their boxes no lower than the ground, and in the body group
// (0 for none).
struct DebrisBodies {
  float ground = -std::numeric_limits<float>::infinity();
  int64_t group = 0;
};

// Throws the pieces of the group around the world point x, y, z; scale -1 means the world scale.
// A group that does not exist or lists no object types throws nothing.
void SpawnDebrisPieces(const std::string& group, float x, float y, float z, float scale,
                       const DebrisBodies& bodies = {});

// Raises the entity by as much as its box (turned and scaled as it stands) reaches below the
// ground, so that a body made for it starts on the ground or above it: one whose middle starts
// below the ground is pushed out downward and falls for good.
void RaiseAboveGround(int64_t entity, float ground);
