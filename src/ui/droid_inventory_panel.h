// The droid inventory panel: the hero droid's carried items, three or four lines at a time, with
// their icons, names and counts; it scrolls with the arrow keys and fades out by itself.
#pragma once

#include <cstdint>

#include "model/droid_inventory_panel.h"

// Opens the panel in the middle of the screen for the hero's items, three lines at a time.
void OpenDroidInventoryPanel(int64_t item_count);
void CloseDroidInventoryPanel();
// One of the 2D layers, once a frame in the scene types with a HUD, while the panel is open.
void UpdateDroidInventoryPanel();
