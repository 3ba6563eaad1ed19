#include "scene/scene_line_check.h"

#include "core/data_file.h"
#include "core/log.h"

namespace {

void LogSkipped(const std::string& value, const std::string& reason) {
  WriteLog("! Scene line skipped : " + data_file.line_key + "=" + value + " (" + reason + ") !");
}

}  // namespace

bool CheckSceneLine(const std::string& value, std::string_view separator, int64_t required,
                    std::initializer_list<int64_t> numbers) {
  const int64_t count = value.empty() ? 0 : CountFields(value, separator);
  if (count < required) {
    LogSkipped(value, "field " + std::to_string(count + 1) + " missing");
    return false;
  }
  for (int64_t n : numbers) {
    const std::string field = TextField(value, n, separator);
    // An optional number left empty reads as 0.
    if (n > count || (field.empty() && n > required)) continue;
    if (field.empty()) {
      LogSkipped(value, "field " + std::to_string(n) + " missing");
      return false;
    }
    if (!IsNumberText(field)) {
      LogSkipped(value, "field " + std::to_string(n) + " is no number");
      return false;
    }
  }
  return true;
}
