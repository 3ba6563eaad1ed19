#include "defs/turret_animations.h"

#include "defs/definition_reader.h"

namespace {

const LineRule kLines{Whitespace::kTabs, true};

void ReadPartMove(TurretPartMove& part) {
  const BlockRule block{kLines, EndTest::kEndLine, "end_object"};
  ReadDefinitionBlock(block, [&] {
    const std::string& key = data_file.line_key;
    const std::string& value = data_file.line_value;
    if (key == "condition") {
      part.condition = value;
    } else if (key == "move_sound") {
      part.move_sound = value;
    } else if (key == "move") {
      part.move = Field(value, 1);
      FloatFields(value, part.move_values, 2);
    }
  });
}

}  // namespace

void LoadTurretAnimations() {
  if (!OpenDefinitionFile(kTurretAnimationsFile)) return;
  const BlockRule block{kLines, EndTest::kEndLine, "end_type"};
  while (NextDefinitionLine(kLines)) {
    if (data_file.line_key != "type") continue;
    TurretAnimation& animation = turret_animations.TurretAnimations.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(block, [&] {
      if (data_file.line_key != "object") return;
      TurretPartMove& part = animation.parts.Append();
      part.object = data_file.line_value;
      ReadPartMove(part);
    });
  }
  CloseDefinitionFile();
}
