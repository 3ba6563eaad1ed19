// Flickering lights as the frame keeps them: each varies around its base colour by a factor that
// is drawn anew at random intervals.
#pragma once

#include "model/scene_lights.h"

void UpdateFlickerLights();
