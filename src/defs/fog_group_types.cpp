#include "defs/fog_group_types.h"

#include "defs/definition_reader.h"

namespace {

void ApplyFogGroupKey(FogGroupType& fog, const std::string& key, const std::string& value) {
  if (key == "texture")
    fog.texture = value;
  else if (key == "width")
    fog.width = ValueFloat(value);
  else if (key == "height")
    fog.height = ValueFloat(value);
  else if (key == "max_elements")
    fog.max_elements = ValueInteger(value);
  else if (key == "move_speed_xz")
    fog.move_speed_xz = ValueFloat(value);
  else if (key == "move_speed_y")
    fog.move_speed_y = ValueFloat(value);
  else if (key == "max_transparent")
    fog.max_transparent = ValueInteger(value);
  else if (key == "y_move_flag")
    fog.y_move_flag = ValueByte(value);
  else if (key == "add_element_delay")
    fog.add_element_delay = ValueInteger(value);
  else if (key == "transparent_speed")
    fog.transparent_speed = ValueFloat(value);
}

}  // namespace

void LoadFogGroupTypes() {
  if (!OpenDefinitionFile(kFogGroupTypesFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  const BlockRule block{LineRule{Whitespace::kBlanksAndTabs, true}, EndTest::kEndKey,
                        "end_fog_group", fog_group_types.fog_group_line_limit};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "fog_group") continue;
    FogGroupType& fog = fog_group_types.FogGroupTypes.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(block,
                        [&] { ApplyFogGroupKey(fog, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}
