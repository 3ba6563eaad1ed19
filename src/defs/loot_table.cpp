/*
 * Appends one entry per "loot" line, in file order, from its first field and its second read as a
 * float; repeated names are not merged.
 */
#include "defs/loot_table.h"

#include "defs/definition_reader.h"

void LoadLootTable() {
  if (!OpenDefinitionFile(kLootTableFile)) return;
  const LineRule lines{Whitespace::kBlanksAndTabs, false};
  while (NextDefinitionLine(lines)) {
    if (data_file.line_key != "loot") continue;
    const std::string& value = data_file.line_value;
    loot_table.LootTable.Append() = LootEntry{Field(value, 1), FloatField(value, 2)};
  }
  CloseDefinitionFile();
}
