// Timed removals: entities that vanish after a while. The frame counts them down and frees each
// entity whose time is up, or destroys it as an active object so its own death effects run.
#pragma once

#include <cstdint>

#include "model/timed_removals.h"

// The entity goes in the (countdown + 1)-th update from now.
void AddTimedRemoval(int64_t entity, int64_t countdown);
void UpdateTimedRemovals();
