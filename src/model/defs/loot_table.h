// The loot table: what a killed actor or a destroyed turret may leave behind, each item with its
// own drop chance.
#pragma once

#include <string>

#include "core/containers.h"

struct LootEntry {
  std::string item;  // object type of the dropped object
  float chance;      // percent
};

struct LootTableState {
  List<LootEntry> LootTable;  // file order
};
extern LootTableState loot_table;

inline constexpr const char* kLootTableFile = "data\\loot.dat";

void LoadLootTable();

// One roll of one entry: 1 when the entry drops. The roll is RollFloatDecimals(100, 2), which can
// exceed 100, so even a chance of 100 fails about once in a hundred rolls.
int RollLoot(const LootEntry& entry);
