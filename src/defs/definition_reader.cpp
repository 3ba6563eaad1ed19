#include "defs/definition_reader.h"

#include <limits>

#include "platform/files.h"
#include "services/resource_cache.h"

bool OpenDefinitionFile(const std::string& path) {
  return OpenDataFile(path, kDataFileNumber) == 1;
}

void CloseDefinitionFile() { file_close(kDataFileNumber); }

bool ReadDefinitionLine(Whitespace whitespace) {
  // ReadFileLine gives "" both for an empty line and at the end, so the end is tested on the file.
  if (file_eof(kDataFileNumber)) return false;
  std::string line = ReadFileLine();
  if (whitespace != Whitespace::kKeep) line = RemoveText(line, "\t");
  if (whitespace == Whitespace::kBlanksAndTabs) line = RemoveText(line, " ");
  data_file.data_line = std::move(line);
  return true;
}

bool IsSkippedLine(std::string_view line) { return line.empty() || line.front() == ';'; }

void SplitDefinitionLine(const LineRule& rule) {
  const std::string& line = data_file.data_line;
  size_t equals = line.find('=');
  if (equals == std::string::npos) {
    data_file.line_key = line;
    data_file.line_value.clear();
  } else {
    data_file.line_key = line.substr(0, equals);
    size_t start = equals + 1;
    size_t end = rule.value_to_end ? std::string::npos : line.find('=', start);
    data_file.line_value = line.substr(start, end == std::string::npos ? end : end - start);
  }
  if (rule.lower_key) data_file.line_key = LowerCase(data_file.line_key);
  if (rule.lower_value) data_file.line_value = LowerCase(data_file.line_value);
}

bool NextDefinitionLine(const LineRule& rule) {
  while (ReadDefinitionLine(rule.whitespace)) {
    if (IsSkippedLine(data_file.data_line)) continue;
    SplitDefinitionLine(rule);
    return true;
  }
  return false;
}

bool IsBlockEnd(const BlockRule& block) {
  const std::string& tested =
      block.end_test == EndTest::kEndLine ? data_file.data_line : data_file.line_key;
  return LowerCase(tested) == block.end_word;
}

void PreloadDefinitionSound(const std::string& name) { FetchSound(name, 0); }

// --- value forms
// ----------------------------------------------------------------------------------

std::string Field(std::string_view text, int64_t n) { return TextField(text, n, ","); }

int64_t ValueInteger(std::string_view text) { return ParseInteger(text); }

float ValueFloat(std::string_view text) { return ParseFloat(text); }

int8_t ToByte(int64_t value) {
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xffu));
}

int8_t ValueByte(std::string_view text) { return ToByte(ParseInteger(text)); }

int64_t ValueClampedInteger(std::string_view text, float min, float max) {
  return RoundHalfEven(ParseFloatClamped(text, min, max));
}

int64_t ValueNearest(std::string_view text) { return RoundHalfEven(ParseFloat(text)); }

namespace {

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingMultiply(int64_t a, int64_t factor) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, factor, &product)) return product;
  return a > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

int64_t PackColour(int64_t r, int64_t g, int64_t b, int64_t a) {
  int64_t packed = r;
  packed = SaturatingAdd(packed, SaturatingMultiply(g, 256));
  packed = SaturatingAdd(packed, SaturatingMultiply(b, 65536));
  return SaturatingAdd(packed, SaturatingMultiply(a, 16777216));
}

int64_t ValueColour(std::string_view text, bool with_alpha) {
  return PackColour(IntegerField(text, 1), IntegerField(text, 2), IntegerField(text, 3),
                    with_alpha ? IntegerField(text, 4) : 0);
}

int64_t IntegerField(std::string_view text, int64_t n) { return ParseInteger(Field(text, n)); }

float FloatField(std::string_view text, int64_t n) { return ParseFloat(Field(text, n)); }

void AppendFields(List<std::string>& list, std::string_view text, std::string_view separator) {
  int64_t count = CountFields(text, separator);
  for (int64_t n = 1; n <= count; ++n) Append(list) = TextField(text, n, separator);
}
