// Temporary lights as the frame keeps them: each waits hidden, shines, fades and is freed at the
// end of its life.
#pragma once

#include "model/scene_lights.h"

void UpdateTempLights();
