/*
 * Writes the editor's placed objects as "object=" lines, one per non-empty record, to the file
 * engine_config names, and only after checking that the path stays inside data\. Position and
 * scale are divided back into data units, and every number is printed with a point whatever the
 * locale. The write goes through a temporary file named path plus "_t".
 */
#include "scene/editor_object_list.h"

#include <charconv>

#include "core/data_file.h"
#include "core/log.h"
#include "core/refused_writes.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/placed_objects.h"
#include "platform/files.h"

namespace {

// Fixed decimals with a point whatever the locale; a value that rounds to zero has no sign.
std::string Fixed(float value, int decimals) {
  char text[64];
  std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string fixed(text, end.ptr);
  // With 2 decimals, -0.001 prints "-0.00" and becomes "0.00"; "-0.50" keeps its sign.
  if (fixed[0] == '-' && fixed.find_first_not_of("-0.") == std::string::npos) fixed.erase(0, 1);
  return fixed;
}

// The list may only be written inside the game's data folder.
bool IsDataPath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  // The check ignores case and slash kind, so "Data/x.txt" passes, while "data\" alone is refused.
  if (LowerCase(p.substr(0, 5)) != "data\\" || p.size() == 5) return false;
  for (int64_t i = 1, n = CountFields(p, "\\"); i <= n; ++i) {
    std::string part = TextField(p, i, "\\");
    // Empty, "." and ".." parts are refused, so "data\..\x" or "data\\x" cannot pass.
    if (part.empty() || part == "." || part == "..") return false;
  }
  return true;
}

}  // namespace

std::string SceneObjectLine(const std::string& type, const Vec3& position, const Vec3& rotation,
                            const Vec3& scale, int position_decimals, int angle_decimals,
                            int scale_decimals, int64_t body_flag) {
  const float ws = world_values.world_scale;
  std::string line = "object=" + type;
  auto field = [&line](const std::string& text) {
    line += ',';
    line += text;
  };
  // Position and scale are divided by world_scale and rotation is not: with world_scale 2, x 10
  // prints "5.00".
  for (float v : position) field(Fixed(v / ws, position_decimals));
  for (float v : rotation) field(Fixed(v, angle_decimals));
  for (float v : scale) field(Fixed(v / ws, scale_decimals));
  field(std::to_string(body_flag));
  return line;
}

std::string EditorObjectLine(const PlacedObject& record) {
  return SceneObjectLine(record.object_type, record.position, record.rotation, record.scale, 2, 2,
                         2, record.body_flag);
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
  // Lines go through path plus "_t"; a refused write is reported rather than logged here.
  if (!WriteLinesSafely(path, path + "_t", lines)) ReportRefusedWrite(path);
}
