// Billboard effects as the frame animates them: shown or hidden with their switch and working
// time, flipping their frame material at random or pulsing their transparency, orbiting with the
// day like a sun, and switching their light with their visibility.
#pragma once

#include "model/billboard_effects.h"

void UpdateBillboardEffects();
