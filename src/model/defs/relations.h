// Relations between the town's groups (1 good, 0 neutral, -1 bad) and the trade factors that a
// trader's relation to the player picks: sell and buy price factors and the stocking chance.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct RelationSet {
  Map<int8_t> relations;  // key: the other group
};

struct TradeFactor {
  float sell_factor;     // goods the hero sells to a trader
  float buy_factor;      // goods the hero buys from a trader
  int64_t stock_chance;  // percent, per resource item
};

struct TradeFactors {
  TradeFactor trade_good;
  TradeFactor trade_bad;
  TradeFactor trade_neutral;
};

struct RelationsState {
  Map<RelationSet> Relations;  // key: a group
  TradeFactors trade_factors{};
  std::string player_group = "vosker";  // the hero's own group
};
// Owner: defs/relations
inline RelationsState relations;
