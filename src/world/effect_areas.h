// Effect areas as the frame keeps them: each bursts a random effect of its list around its point
// at random intervals.
#pragma once

#include "model/effect_areas.h"

void UpdateEffectAreas();
