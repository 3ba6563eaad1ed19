// Suns and moons (env_sun lines): a light of a sun type on an orbit in the vertical x-y plane, with
// the type's model and lens flare. The day-and-night update moves and colours them every frame;
// the load puts each where the scene's start time has it.
#pragma once

#include <string>

#include "model/day_orbit_lights.h"

// env_sun: name, sun type. A name given again replaces its body. A sun type that is not configured
// is logged and makes nothing.
void CreateDayOrbitLight(const std::string& value);
// The body's angle on its orbit at the day angle: the day angle and its phase, less a turn above
// 360.
float DayOrbitAngle(const DayOrbitLight& body, float day_angle);
// The body's light takes the colour of the light level: the level times the body's rate in each
// channel, held within 0 and the body's maximum.
void ColourDayOrbitLight(DayOrbitLight& body, float light_level);
// Puts the body's light, flare and model at its orbit point for the day angle and aims the light.
void PlaceDayOrbitLight(DayOrbitLight& body, float day_angle);
// The teardown's part: frees every body's light, node, model and flare, and forgets them.
void FreeDayOrbitLights();
