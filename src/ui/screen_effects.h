// The black fades over the whole screen: in after a game start or an arrival, out at the hero's
// death in a dungeon and at the program's exit.
#pragma once

#include <cstdint>

#include "model/screen_effects.h"

// A fade picture stretched over the whole screen, alpha clamped to 0 ... 255.
void DrawOverScreen(int64_t sprite, int64_t alpha);
// The screen goes black and clears again by screen_fade_step a frame.
void StartFadeIn();
// The screen fades to black and the program leaves once it is black.
void StartExitFade();
// Once a frame while no clip plays: the fade-in, the death of the hero (a fade to black in a
// dungeon, at once in a town or race) and the exit fade. A leave already asked for this frame is
// not turned into a respawn.
void UpdateScreenFades();
