// The turn order of a droid battle: the units in the order they act, with their phases, and the
// place in it of the unit whose turn it is.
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
  int64_t turn_index = 0;  // 0-based place in TurnOrder of the unit whose turn it is
};
// Owner: battle/
inline TurnOrderState turn_order;
