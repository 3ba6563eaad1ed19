/*
 * Hands out actor billboard group numbers from a wrapping pool that skips numbers whose group
 * still exists.
 */
#include "actors/actor_numbers.h"

#include "core/number_pools.h"
#include "platform/engine.h"

namespace {

bool IsLiveGroup(int64_t group) { return IsBillboardGroup(group) != 0; }

}  // namespace

int64_t TakeActorBillboardNumber() {
  NumberPools& p = number_pools;
  return TakeWrappingNumber(p.actor_billboard_next, p.actor_billboard_first, p.actor_billboard_last,
                            IsLiveGroup);
}
