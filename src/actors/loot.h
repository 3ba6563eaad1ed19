// Loot: what a killed actor or a destroyed turret leaves behind, each entry of the loot table with
// its own drop chance.
#pragma once

#include "model/defs/loot_table.h"

// One roll of one entry: 1 when the entry drops. The roll is RollFloatDecimals(100, 2), which can
// exceed 100, so even a chance of 100 fails about once in a hundred rolls.
int RollLoot(const LootEntry& entry);
// Rolls every entry of the loot table on its own and throws each item that drops from the world
// point x, y, z: a placed object with a body, an active object when its type acts, and a timed
// removal when loot_delete_by_time is above 0. An active object is named "noname_" + the object
// counter, or with named_by_item (a turret's loot) the item + "-" + the counter.
void DropLoot(float x, float y, float z, bool named_by_item = false);
