// The shot camera: a camera beside the shooter and its target that follows one battle shot.
#pragma once

#include <cstdint>

// Places the camera level with the midpoint of the two bodies, as far from it on the -z side as
// the bodies are apart (brought forward in front of anything that hides the target from there),
// and creates it over the whole screen; it follows the shot of that number.
// The current element of BattleUnits is kept.
void StartShotCamera(int64_t shooter, int64_t target, int64_t shot);
