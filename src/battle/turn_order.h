// The turn order of a droid battle: every unit's initiative advances its phase, and the unit with
// the highest phase acts next.
#pragma once

#include <cstdint>

#include "model/turn_order.h"

// Adds each entry's initiative to its phase, keeping the fractional part, then sorts the entries
// by phase, largest first: the first entry is the unit whose turn it is.
void AdvanceTurnQueue();
// Removes the unit's entry. turn_index keeps pointing at the unit whose turn it is when an entry
// before it goes.
void RemoveFromTurnOrder(int64_t unit_number);
