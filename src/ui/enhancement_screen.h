// The enhancement screen: at an enhancement station the hero droid buys one level of one of its
// properties with artefacts; the screen then closes by itself and switches the station off.
#pragma once

#include <cstdint>
#include <string>

#include "model/enhancement_screen.h"

// The station's activation: the screen opens after its countdown.
void OpenEnhancementScreen(int64_t station_entity, const std::string& station_name);
// Escape: the screen closes at its next update, its countdown having run out with the opening.
void CloseEnhancementScreen();
// One of the 2D layers, once a frame in the scene types with a HUD: the opening countdown, the
// rows of properties with the next level's value and price, scrolling, the purchase, the closing
// countdown and the close.
void UpdateEnhancementScreen();
