#include "scene/editor_object_list.h"

#include <cstdio>

#include "core/data_file.h"
#include "core/log.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/placed_objects.h"
#include "platform/files.h"

namespace {

std::string Fixed2(float value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  std::string fixed = text;
  return fixed == "-0.00" ? "0.00" : fixed;
}

// The list may only be written inside the game's data folder.
bool IsDataPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  if (LowerCase(p.substr(0, 5)) != "data\\" || p.size() == 5) return false;
  for (int64_t i = 1, n = CountFields(p, "\\"); i <= n; ++i) {
    std::string part = TextField(p, i, "\\");
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

}  // namespace

std::string EditorObjectLine(const PlacedObject& record) {
  const float ws = world_values.world_scale;
  std::string line = "object=" + record.object_type;
  auto field = [&line](const std::string& text) {
    line += ',';
    line += text;
  };
  for (float v : record.position) field(Fixed2(v / ws));
  for (float v : record.rotation) field(Fixed2(v));
  for (float v : record.scale) field(Fixed2(v / ws));
  field(std::to_string(record.body_flag));
  return line;
}

void SaveEditorObjectList() {
  const std::string& path = engine_config.edit_obj_list_filename;
  if (path.empty()) return;
  if (!IsDataPath(path)) {
    WriteLog("! ! Object list file " + path + " is outside the data folder !");
    return;
  }
  std::vector<std::string> lines;
  Map<PlacedObjectRecord>& records = placed_objects.PlacedObjects;
  for (records.Reset(); PlacedObjectRecord* record = records.Next();)
    if (*record) lines.push_back(EditorObjectLine(**record));
  if (!WriteLinesSafely(path, path + "_t", lines)) {
    WriteLog("! ! Can't write file " + path + " !");
  }
}
