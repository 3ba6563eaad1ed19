// The safety net under the scene: a hero or actor that fell below the scene's lowest ground is
// put back where it last stood on something, so a body lost through the floor never leaves the
// player falling for ever.
#pragma once

// After the actors' moves of a frame: notes where each living actor stands on something and puts
// back, with one log line, whoever fell out (the hero, without such a point, at its start).
void CatchFallenActors();
