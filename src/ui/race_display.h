// The race display: the start countdown (3, 2, 1, 0 with beeps), then the lap, the control point
// and the race time in the top right of the screen.
#pragma once

#include "model/race_display.h"

// One of the 2D layers, once a frame; draws only in a race scene. The race clock runs on the
// program's millisecond clock from the start signal until the race is finished.
void DrawRaceDisplay();
