// The shot camera: a camera beside the shooter and its target that follows one battle shot.
#pragma once

#include <cstdint>

// Places the camera level with the midpoint of the two bodies, as far from it on the -z side as
// the bodies are apart, and creates it over the whole screen; it follows the shot of that number.
// Where that place does not show the shot (a unit, a wall or a tower between the camera and
// either body, or one of them out of the frame while the camera looks along the shot's way, from
// the shooter to where the shot will end), the camera stands at the first of the places beside
// the line of fire, turned toward either end, farther or higher, that shows it. The current
// element of BattleUnits is kept.
void StartShotCamera(int64_t shooter, int64_t target, int64_t shot);
