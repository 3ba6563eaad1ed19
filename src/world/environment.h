// Day and night: the world clock turns with the day angle, and from it the fog and sky colours,
// the suns and moons on their orbits with their colours, and the shadows of the sun follow; the
// weather runs on the same clock.
#pragma once

#include "model/environment.h"
#include "model/rooms.h"

// Once per frame, in every scene type: the clock, daylight with fog and sky, the suns and moons
// with the shadows, then the weather.
void UpdateEnvironment();
// A room change: the engine takes the room's world shadows when their mode differs from the one in
// use, and the sun's shadow colour follows the room's env_shadow mode.
void ApplyRoomShadows(const Room& room);
