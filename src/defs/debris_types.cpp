/*
 * Reads the debris-piece groups file into debris_types.PiecesGroups: each pieces_group=name line
 * opens a block up to end_pieces_group, filled from the row table, with objects_list appended
 * field by field and any other key ignored.
 */
#include "defs/debris_types.h"

#include "defs/definition_reader.h"

namespace {

using enum KeyKind;

constexpr KeyRow<PiecesGroup> kPiecesGroupKeys[] = {
    {"scale_min_max", &PiecesGroup::scale_min_max, kFloats},
    {"add_shift", &PiecesGroup::add_shift, kFloats},
    {"num_min_max", &PiecesGroup::num_min_max, kNearests},
    {"add_impulse", &PiecesGroup::add_impulse, kFloats},
    {"direction", &PiecesGroup::direction, kFloats},
    {"piece_center_shift", &PiecesGroup::piece_center_shift, kFloat},
};

// The one key no row holds: a list.
void ApplyPiecesGroupKey(PiecesGroup& group, const std::string& key, const std::string& value) {
  if (key == "objects_list") AppendFields(group.objects_list, value);
}

}  // namespace

void LoadPiecesGroups() {
  if (!OpenDefinitionFile(kPiecesGroupsFile)) return;
  const LineRule outer{Whitespace::kBlanksAndTabs};
  // Outer lines lose blanks and tabs, but block lines lose only tabs and get lower-cased keys, so
  // blanks inside a block's values are kept.
  const BlockRule block{LineRule{Whitespace::kTabs, true}, EndTest::kEndLine, "end_pieces_group"};
  while (NextDefinitionLine(outer)) {
    if (data_file.line_key != "pieces_group") continue;
    ReadKeyedBlock(block, kPiecesGroupKeys,
                   debris_types.PiecesGroups.FindOrAdd(data_file.line_value), ApplyPiecesGroupKey);
  }
  CloseDefinitionFile();
}
