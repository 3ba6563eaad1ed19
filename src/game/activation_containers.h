// Containers opened with the activation key: their entries go to the hero by the item rules, or,
// in town, into the town inventory.
#pragma once

#include <cstdint>

#include "model/active_objects.h"
#include "model/defs/act_types.h"

// Moves every entry (object type "," count) to the hero and empties the container; with_sound 1
// plays the container's sound first. An empty container does nothing.
void TakeFromContainer(ActiveObject& target, const ActType& act, int64_t with_sound);
// Moves every entry into the town inventory and marks the container as taken, empty or not.
void TakeIntoTownInventory(ActiveObject& target, const ActType& act);
