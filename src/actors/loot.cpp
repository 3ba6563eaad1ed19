#include "actors/loot.h"

#include "core/random_geometry.h"

int RollLoot(const LootEntry& entry) {
  return entry.chance >= RollFloatDecimals(100.0f, 2) ? 1 : 0;
}
