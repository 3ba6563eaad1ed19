// Screen effects: the teleport flash and arrival, the enhancement screen, the droid inventory
// panel, the black screen fades, the camera clip's darkening and the race display.
#pragma once

#include "model/screen_effects.h"

// The pause menu's load-game row (exit_flag kExitReleaseWait) waits for the left button to be let
// go, then the hero counts as dead (kExitRespawn). Once a frame in the 2D layers of the scene types
// with a HUD.
void UpdateExitReleaseWait();
