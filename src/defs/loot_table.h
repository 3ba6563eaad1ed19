// The reader of the loot table, data\loot.dat.
#pragma once

#include "model/defs/loot_table.h"

inline constexpr const char* kLootTableFile = "data\\loot.dat";

void LoadLootTable();
