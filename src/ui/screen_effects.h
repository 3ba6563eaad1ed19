// Screen effects over the whole screen: the black fades (in after a start or an arrival, out at the
// hero's death in a dungeon and at the program's exit), the release wait of the load-game row, and
// the darkening and black bars of a camera clip.
#pragma once

#include "model/screen_effects.h"

// The pause menu's load-game row (exit_flag kExitReleaseWait) waits for the left button to be let
// go, then the hero counts as dead (kExitRespawn). Once a frame in the 2D layers of the scene types
// with a HUD.
void UpdateExitReleaseWait();
// Once a frame while no clip plays: the fade-in, the death of the hero (a fade to black in a
// dungeon, at once in a town or race) and the exit fade. A leave already asked for this frame is
// not turned into a respawn.
void UpdateScreenFades();
// Once a frame while a clip plays: the clip's darkening by its current path point and the black
// bars at the top and bottom of the screen.
void DrawClipLetterbox();
