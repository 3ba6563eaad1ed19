// The traders' goods, keyed by the trading townsperson's name. Kept across scenes: a trader met
// again gets new stock on top of the old.
#pragma once

#include <cstdint>

#include "core/containers.h"
#include "model/inventory.h"

struct TraderStock {
  List<InventoryEntry> goods;
};

struct TradersState {
  Map<TraderStock> Traders;
  // Stocking chance in percent of the trader stocked last: a relation other than -1, 0 or 1
  // keeps it.
  int64_t stock_chance = 0;
};
// Owner: actors/trader_stock
inline TradersState traders;
