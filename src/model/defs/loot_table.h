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
// Owner: defs/loot_table
inline LootTableState loot_table;
