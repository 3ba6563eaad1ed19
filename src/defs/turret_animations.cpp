/*
 * Reads turret animations. Each "type" line opens an animation named by its value. Each "object"
 * line inside that block appends a part, whose own block up to "end_object" fills condition,
 * move_sound and move. Lines with other keys are skipped at both levels.
 */
#include "defs/turret_animations.h"

#include "defs/definition_reader.h"

namespace {

// One line rule serves the outer lines, the type blocks and the part blocks.
const LineRule kLines{Whitespace::kTabs, true};

using enum KeyKind;

constexpr KeyRow<TurretPartMove> kPartMoveKeys[] = {
    {"condition", &TurretPartMove::condition, kText},
    {"move_sound", &TurretPartMove::move_sound, kText},
};

// The one key no row holds: a name and the values after it.
void ApplyPartMoveKey(TurretPartMove& part, const std::string& key, const std::string& value) {
  if (key != "move") return;
  part.move = Field(value, 1);
  FloatFields(value, part.move_values, 2);
}

void ReadPartMove(TurretPartMove& part) {
  ReadKeyedBlock(BlockRule{kLines, EndTest::kEndLine, "end_object"}, kPartMoveKeys, part,
                 ApplyPartMoveKey);
}

}  // namespace

void LoadTurretAnimations() {
  if (!OpenDefinitionFile(kTurretAnimationsFile)) return;
  const BlockRule block{kLines, EndTest::kEndLine, "end_type"};
  while (NextDefinitionLine(kLines)) {
    if (data_file.line_key != "type") continue;
    TurretAnimation& animation = turret_animations.TurretAnimations.FindOrAdd(data_file.line_value);
    // Runs once for each line of the block up to "end_type". Only "object" lines start a part.
    ReadDefinitionBlock(block, [&] {
      if (data_file.line_key != "object") return;
      // Parts keep the file's order. A repeated type name appends more parts to the same
      // animation.
      TurretPartMove& part = animation.parts.Append();
      part.object = data_file.line_value;
      ReadPartMove(part);
    });
  }
  CloseDefinitionFile();
}
