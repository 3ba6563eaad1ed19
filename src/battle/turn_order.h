// The turn order of a droid battle: every unit's initiative advances its phase, and the unit with
// the highest phase acts next.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct TurnOrderEntry {
  int64_t unit_number;  // the unit's key in BattleUnits
  int8_t team;
  float initiative;
  float phase;
};

struct TurnOrderState {
  List<TurnOrderEntry> TurnOrder;
};
inline TurnOrderState turn_order;

// Adds each entry's initiative to its phase, keeping the fractional part, then sorts the entries
// by phase, largest first: the first entry is the unit whose turn it is.
void AdvanceTurnQueue();
