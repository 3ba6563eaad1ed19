// The enhancement screen: at an enhancement station the hero droid buys one level of one of its
// properties with artefacts; the screen then closes by itself and switches the station off.
#pragma once

#include "model/screen_effects.h"

// One of the 2D layers, once a frame in the scene types with a HUD: the opening countdown, the
// rows of properties with the next level's value and price, scrolling, the purchase, the closing
// countdown and the close.
void UpdateEnhancementScreen();
