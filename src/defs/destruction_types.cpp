#include "defs/destruction_types.h"

#include "defs/definition_reader.h"

namespace {

void ApplyDestructionKey(DestructionType& type, const std::string& key, const std::string& value) {
  if (key == "sound") {
    type.sound = value;
    PreloadDefinitionSound(value);
  } else if (key == "act") {
    type.act = value;
  } else if (key == "temp_light") {
    type.temp_light = value;
  } else if (key == "particle") {
    AppendFields(type.particle, value);
  } else if (key == "pieces_group") {
    type.pieces_group = value;
  }
}

}  // namespace

void LoadDestructionTypes() {
  if (!OpenDefinitionFile(kDestructionTypesFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  // The names these values use must therefore be defined in lower case in their own files.
  const BlockRule block{LineRule{Whitespace::kTabs, true, true}, EndTest::kEndLine,
                        "end_destroy_type"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "destroy_type") continue;
    DestructionType& type = destruction_types.DestructionTypes.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(
        block, [&] { ApplyDestructionKey(type, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}
