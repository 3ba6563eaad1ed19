#include "defs/debris_types.h"

#include "defs/definition_reader.h"

namespace {

void ApplyPiecesGroupKey(PiecesGroup& group, const std::string& key, const std::string& value) {
  if (key == "scale_min_max") {
    FloatFields(value, group.scale_min_max);
  } else if (key == "add_shift") {
    FloatFields(value, group.add_shift);
  } else if (key == "objects_list") {
    AppendFields(group.objects_list, value);
  } else if (key == "num_min_max") {
    group.num_min_max = {ValueNearest(Field(value, 1)), ValueNearest(Field(value, 2))};
  } else if (key == "add_impulse") {
    FloatFields(value, group.add_impulse);
  } else if (key == "direction") {
    FloatFields(value, group.direction);
  } else if (key == "piece_center_shift") {
    group.piece_center_shift = ValueFloat(value);
  }
}

}  // namespace

void LoadPiecesGroups() {
  if (!OpenDefinitionFile(kPiecesGroupsFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  const BlockRule block{LineRule{Whitespace::kTabs, true}, EndTest::kEndLine, "end_pieces_group"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "pieces_group") continue;
    PiecesGroup& group = debris_types.PiecesGroups.FindOrAdd(data_file.line_value);
    ReadDefinitionBlock(
        block, [&] { ApplyPiecesGroupKey(group, data_file.line_key, data_file.line_value); });
  }
  CloseDefinitionFile();
}
