/*
 * Reads each "move_type" line into the movement entry named by its first field; lines with other
 * keys are skipped.
 */
#include "defs/movement_defs.h"

#include "defs/definition_reader.h"

void LoadMovementDefs() {
  if (!OpenDefinitionFile(kMovementDefsFile)) return;
  const LineRule rule{Whitespace::kBlanksAndTabs};
  while (NextDefinitionLine(rule)) {
    if (data_file.line_key != "move_type") continue;
    const std::string& value = data_file.line_value;
    MovementDef& move = movement_defs.MovementDefs.FindOrAdd(Field(value, 1));
    int64_t fields = CountFields(value, ",");
    if (fields >= 2) move.kind = Field(value, 2);
    for (int64_t axis = 0; axis < 3; ++axis)
      if (fields >= 3 + axis) move.vector[static_cast<size_t>(axis)] = FloatField(value, 3 + axis);
    if (fields >= 6) move.speed = FloatField(value, 6);
    if (fields >= 7) move.easing = FloatField(value, 7);
  }
  CloseDefinitionFile();
}
