#include "battle/turn_order.h"

#include <cmath>

void AdvanceTurnQueue() {
  List<TurnOrderEntry>& order = turn_order.TurnOrder;
  for (order.Reset(); TurnOrderEntry* entry = order.Next();) {
    float phase = entry->phase + entry->initiative;
    entry->phase = phase - std::trunc(phase);
  }
  order.Sort([](const TurnOrderEntry& a, const TurnOrderEntry& b) { return a.phase > b.phase; });
}
