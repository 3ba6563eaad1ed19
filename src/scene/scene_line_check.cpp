#include "scene/scene_line_check.h"

#include "core/data_file.h"
#include "core/log.h"

namespace {

bool IsDigitIn(char c, int base) {
  if (base == 2) return c == '0' || c == '1';
  if (base == 16) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view text, size_t& i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
}

void LogSkipped(const std::string& value, const std::string& reason) {
  WriteLog("! Scene line skipped : " + data_file.line_key + "=" + value + " (" + reason + ") !");
}

}  // namespace

bool IsNumberText(std::string_view text) {
  size_t i = 0;
  SkipBlanks(text, i);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == '%')) {
    base = text[i] == '$' ? 16 : 2;
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && IsDigitIn(text[i], base)) ++i, ++digits;
  if (base == 10 && i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigitIn(text[i], 10)) ++i, ++digits;
  }
  SkipBlanks(text, i);
  return digits > 0 && i == text.size();
}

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
