#include "model/defs/loot_table.h"

#include "core/random_geometry.h"
#include "defs/definition_reader.h"

LootTableState loot_table;

void LoadLootTable() {
  if (!OpenDefinitionFile(kLootTableFile)) return;
  const LineRule lines{Whitespace::kBlanksAndTabs, false};
  while (NextDefinitionLine(lines)) {
    if (data_file.line_key != "loot") continue;
    const std::string& value = data_file.line_value;
    Append(loot_table.LootTable) = LootEntry{Field(value, 1), FloatField(value, 2)};
  }
  CloseDefinitionFile();
}

int RollLoot(const LootEntry& entry) {
  return entry.chance >= RollFloatDecimals(100.0f, 2) ? 1 : 0;
}
