// The slot pictures of the item lists of the inventory and trade windows: numbered from
// item_list_sprite up to the summary picture, then from sprite numbers of their own.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct ItemSlotsState {
  // Slot pictures of the rows beyond the fixed range, in row order; taken once and reused by every
  // later list.
  List<int64_t> ExtraSlotSprites;
};
// Owner: town/item_slots
inline ItemSlotsState item_slots;
