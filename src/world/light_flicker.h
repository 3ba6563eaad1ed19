// Lights that change every frame: flickering lights vary around their base colour by a factor
// that is drawn anew at random intervals; temporary lights wait hidden, shine, fade and are freed
// at the end of their life.
#pragma once

#include "model/scene_lights.h"

void UpdateFlickerLights();
void UpdateTempLights();
