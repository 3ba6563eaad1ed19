// The town inventory: the player's goods, resources and quest items, carried in the jeep.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct InventoryEntry {
  std::string item;
  std::string category;  // "goods", "resource" or "quest"
  int64_t count;
  float price;          // display price of the open inventory tab
  int64_t slot_sprite;  // the row's slot picture in a window list
};

struct InventoryState {
  List<InventoryEntry> Inventory;
  int64_t cargo_load = 0;  // the sum of the counts, against jeep_capacity
};
// Owner: town/inventory
inline InventoryState inventory;
