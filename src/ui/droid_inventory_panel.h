// The droid inventory panel: the hero droid's carried items, three or four lines at a time, with
// their icons, names and counts; it scrolls with the arrow keys and fades out by itself.
#pragma once

#include "model/screen_effects.h"

// One of the 2D layers, once a frame in the scene types with a HUD, while the panel is open.
void UpdateDroidInventoryPanel();
