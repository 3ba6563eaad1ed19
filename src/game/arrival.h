// The arrival of a teleport or a respawn: the white flash grows over the screen with the light of
// the teleport; when it is full the hero arrives (a teleport into another scene starts the game
// there), with the arrival sound and particles, and the black fade-in clears the screen.
#pragma once

#include <cstdint>

#include "model/arrival.h"

// Starts an arrival of the kind (one of the kArrival values): the world-control gate closes and
// the flash begins.
void BeginArrival(int64_t kind);
// The same with the white teleport light a unit above the entity, growing from a short range.
void BeginLitArrival(int64_t kind, int64_t entity);
// The teardown's part: an arrival the old scene asked for does not carry over.
void CancelArrival();
// One of the 2D layers, once a frame, after the editor's object menu.
void UpdateArrival();
