// The turn order of a droid battle: the units in the order they act, with their phases.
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
