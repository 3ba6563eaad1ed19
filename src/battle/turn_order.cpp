/*
 * Advances and re-sorts the turn order by phase, and removes a unit's entry while keeping
 * turn_index on the same unit.
 */
#include "battle/turn_order.h"

#include <cmath>

void AdvanceTurnQueue() {
  List<TurnOrderEntry>& order = turn_order.TurnOrder;
  for (order.Reset(); TurnOrderEntry* entry = order.Next();) {
    float phase = entry->phase + entry->initiative;
    // Phase 0.7 with initiative 0.5 gives 1.2, kept as 0.2, so the entry falls behind one at 0.3.
    entry->phase = phase - std::trunc(phase);
  }
  order.Sort([](const TurnOrderEntry& a, const TurnOrderEntry& b) { return a.phase > b.phase; });
}

void RemoveFromTurnOrder(int64_t unit_number) {
  TurnOrderState& t = turn_order;
  int64_t index = 0;
  for (t.TurnOrder.Reset(); const TurnOrderEntry* entry = t.TurnOrder.Next(); ++index) {
    if (entry->unit_number != unit_number) continue;
    t.TurnOrder.DeleteCurrent();
    if (index < t.turn_index) --t.turn_index;
    return;
  }
}
