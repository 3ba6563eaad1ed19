// Timed removals: entities that vanish after a while. The frame counts them down and frees each
// entity whose time is up, or destroys it as an active object so its own death effects run.
#pragma once

#include <cstdint>

#include "model/timed_removals.h"

// The entity goes in the (countdown + 1)-th update from now.
void AddTimedRemoval(int64_t entity, int64_t countdown);
void UpdateTimedRemovals();
// The teardown's part: the removals of the old scene are dropped, so that they never free the
// entities that take their numbers in the next scene.
void ClearTimedRemovals();
