// The inventory window: the rows of the open tab with their slot pictures, and its scroll.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "model/inventory.h"

struct InventoryWindowState {
  List<InventoryEntry> InventoryView;  // the rows of inventory_tab, in inventory order
  int64_t inventory_tab = 0;           // 0 all, 1 "goods", 2 "resource", 3 "quest"
  int64_t inventory_scroll = 0;        // first shown row
};
// Owner: town/inventory_window
inline InventoryWindowState inventory_window;
