// The droid inventory panel's values: where it stands, how long it stays and fades, and the lines
// it shows.
#pragma once

#include <cstdint>

struct DroidInventoryPanelState {
  int64_t droid_inventory_open = 0;
  int64_t droid_inventory_x = 0;  // top left
  int64_t droid_inventory_y = 0;
  int64_t droid_inventory_alpha = 0;
  int64_t droid_inventory_time = 0;   // frames left
  int64_t droid_inventory_first = 1;  // first line shown, from 1
  int64_t droid_inventory_lines = 3;
  int64_t droid_inventory_count = 0;  // the hero's items when the panel opened
};
// Owner: ui/droid_inventory_panel
inline DroidInventoryPanelState droid_inventory_panel;
