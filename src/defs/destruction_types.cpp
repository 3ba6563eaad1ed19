#include "defs/destruction_types.h"

#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

constexpr KeyRow<DestructionType> kDestructionKeys[] = {
    {"act", &DestructionType::act, kText},
    {"temp_light", &DestructionType::temp_light, kText},
    {"pieces_group", &DestructionType::pieces_group, kText},
};

// The keys no row holds: a preloaded sound and a list.
void ApplyDestructionKey(DestructionType& type, const std::string& key, const std::string& value) {
  if (key == "sound") {
    type.sound = value;
    PreloadDefinitionSound(value);
  } else if (key == "particle") {
    AppendFields(type.particle, value);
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
    ReadKeyedBlock(block, kDestructionKeys,
                   destruction_types.DestructionTypes.FindOrAdd(data_file.line_value),
                   ApplyDestructionKey);
  }
  CloseDefinitionFile();
}
