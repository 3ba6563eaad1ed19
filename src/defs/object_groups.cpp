#include "defs/object_groups.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/defs/object_types.h"

namespace {

// A member's offset and rotation may be left out (they read 0), but one given must be a number:
// a garbled line would place its object at a place nobody wrote.
bool MemberNumbersRead(const std::string& line) {
  for (int64_t n = 2; n <= 7; ++n) {
    const std::string field = Field(line, n);
    if (field.empty() || IsNumberText(field)) continue;
    WriteLog("! Object group member skipped : " + line + " (field " + std::to_string(n) +
             " is no number) !");
    return false;
  }
  return true;
}

// A group that ends with no member places nothing where a scene names it.
void ReportEmptyGroup(const std::string& name, const ObjectGroupType* group, int64_t line) {
  if (group && group->members.Empty())
    WriteLog("! Object group " + name + " from line " + std::to_string(line) + " has no members !");
}

}  // namespace

void LoadObjectGroupFile(const std::string& path) {
  if (!OpenDefinitionFile(path)) return;
  const LineRule rule{Whitespace::kBlanksAndTabs};
  ObjectGroupType* group = nullptr;  // no end key: a group runs to the next create_node
  std::string group_name;
  int64_t group_line = 0;
  while (NextDefinitionLine(rule)) {
    if (data_file.line_key == "create_node") {
      ReportEmptyGroup(group_name, group, group_line);
      group_name = data_file.line_value;
      group_line = data_file.file_line_number;
      group = &object_groups.ObjectGroupTypes.FindOrAdd(group_name);
      continue;
    }
    const std::string& line = data_file.data_line;
    if (!group) {
      WriteLog("! ! Object group member without a group in " + path + " : " + line + " !");
      continue;
    }
    if (!MemberNumbersRead(line)) continue;
    ObjectGroupMember& member = group->members.Append();
    member.object_type = Field(line, 1);
    FloatFields(line, member.offset, 2);
    FloatFields(line, member.rotation, 5);
  }
  ReportEmptyGroup(group_name, group, group_line);
  CloseDefinitionFile();
}

void LoadObjectGroupFiles() {
  List<std::string>& files = object_type_index.GroupTypeFiles;
  for (files.Reset(); std::string* path = files.Next();) LoadObjectGroupFile(*path);
}
