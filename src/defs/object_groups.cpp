#include "defs/object_groups.h"

#include "core/log.h"
#include "defs/definition_reader.h"
#include "model/defs/object_types.h"

void LoadObjectGroupFile(const std::string& path) {
  if (!OpenDefinitionFile(path)) return;
  const LineRule rule{Whitespace::kBlanksAndTabs};
  ObjectGroupType* group = nullptr;  // no end key: a group runs to the next create_node
  while (NextDefinitionLine(rule)) {
    if (data_file.line_key == "create_node") {
      group = &object_groups.ObjectGroupTypes.FindOrAdd(data_file.line_value);
      continue;
    }
    const std::string& line = data_file.data_line;
    if (!group) {
      WriteLog("! ! Object group member without a group in " + path + " : " + line + " !");
      continue;
    }
    ObjectGroupMember& member = group->members.Append();
    member.object_type = Field(line, 1);
    FloatFields(line, member.offset, 2);
    FloatFields(line, member.rotation, 5);
  }
  CloseDefinitionFile();
}

void LoadObjectGroupFiles() {
  List<std::string>& files = object_type_index.GroupTypeFiles;
  for (files.Reset(); std::string* path = files.Next();) LoadObjectGroupFile(*path);
}
