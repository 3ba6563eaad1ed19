// The arrival of a teleport or a respawn: the white flash grows over the screen with the light of
// the teleport; when it is full the hero arrives (a teleport into another scene starts the game
// there), with the arrival sound and particles, and the black fade-in clears the screen.
#pragma once

#include "model/screen_effects.h"

// One of the 2D layers, once a frame, after the editor's object menu.
void UpdateArrival();
