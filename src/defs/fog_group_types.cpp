/*
 * Reads fog-group blocks into the shared fog-group map. Each "fog_group=name" line opens a block
 * whose keyed lines fill that named entry through the key table, until "end_fog_group". Outer
 * lines with any other key are skipped.
 */
#include "defs/fog_group_types.h"

#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

// Each row ties a block key to the field it sets and to the kind its value is read as.
constexpr KeyRow<FogGroupType> kFogGroupKeys[] = {
    {"texture", &FogGroupType::texture, kText},
    {"width", &FogGroupType::width, kFloat},
    {"height", &FogGroupType::height, kFloat},
    {"max_elements", &FogGroupType::max_elements, kInteger},
    {"move_speed_xz", &FogGroupType::move_speed_xz, kFloat},
    {"move_speed_y", &FogGroupType::move_speed_y, kFloat},
    {"max_transparent", &FogGroupType::max_transparent, kInteger},
    {"y_move_flag", &FogGroupType::y_move_flag, kByte},
    {"add_element_delay", &FogGroupType::add_element_delay, kInteger},
    {"transparent_speed", &FogGroupType::transparent_speed, kFloat},
};

}  // namespace

void LoadFogGroupTypes() {
  if (!OpenDefinitionFile(kFogGroupTypesFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  const BlockRule block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                        "end_fog_group", fog_group_types.fog_group_line_limit};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "fog_group") continue;
    // A repeated group name reaches its earlier entry through FindOrAdd, not a new one.
    ReadKeyedBlock(block, kFogGroupKeys,
                   fog_group_types.FogGroupTypes.FindOrAdd(data_file.line_value));
  }
  CloseDefinitionFile();
}
