// The shape every definition-file reader shares: the lines of file 0 cleaned by the file's
// whitespace rule, comment and empty lines skipped, a key and a value split at "=", blocks read up
// to their end test or to the true end of the file, and the value forms of the definition files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/containers.h"
#include "core/data_file.h"
#include "model/defs/definition_entries.h"

// Which characters a file removes from every line before anything else.
enum class Whitespace : uint8_t { kKeep, kTabs, kBlanksAndTabs };

// How a cleaned line becomes data_file.line_key and data_file.line_value.
struct LineRule {
  Whitespace whitespace = Whitespace::kBlanksAndTabs;
  bool lower_key = false;  // the key is lower-cased
  bool lower_value = false;
  bool value_to_end = false;  // the value is everything after the first "=", not field 2
};

// End line: the whole cleaned line, lower-cased, equals the end word. End key: the key,
// lower-cased, equals it (a value after "=" does not matter). Exact end key: the key as written
// equals it, letter case included.
enum class EndTest : uint8_t { kEndLine, kEndKey, kEndKeyExact };

struct BlockRule {
  LineRule line;
  EndTest end_test = EndTest::kEndLine;
  std::string_view end_word;
  // Above 0: the block also ends once more lines than this were read in it, comment and empty
  // lines included.
  int64_t line_limit = 0;
};

// Opens the file as file 0; false when it is missing or empty (OpenDataFile has logged it).
bool OpenDefinitionFile(const std::string& path);
void CloseDefinitionFile();

// The next line of file 0, cleaned, into data_file.data_line; false at the true end of the file
// (an empty line in the middle of the file is a line).
bool ReadDefinitionLine(Whitespace whitespace);
// Empty, or ";" first.
bool IsSkippedLine(std::string_view line);
// data_file.data_line split at "=" into data_file.line_key and data_file.line_value.
void SplitDefinitionLine(const LineRule& rule);
// The next line that is neither empty nor a comment, split; false at the end of the file.
bool NextDefinitionLine(const LineRule& rule);
bool IsBlockEnd(const BlockRule& block);

// Reads the lines of a block and calls handle() for each one that is not skipped and does not end
// the block, with the line split into data_file.line_key and line_value. True when the end test
// ended the block, false when the end of the file (or the line limit) did.
template <class Handle>
bool ReadDefinitionBlock(const BlockRule& block, Handle&& handle) {
  int64_t lines = 0;
  while (ReadDefinitionLine(block.line.whitespace)) {
    ++lines;
    if (!IsSkippedLine(data_file.data_line)) {
      SplitDefinitionLine(block.line);
      if (IsBlockEnd(block)) return true;
      handle();
    }
    if (block.line_limit > 0 && lines > block.line_limit) return false;
  }
  return false;
}

// Hands a sound name that a definition preloads to the sound cache.
void PreloadDefinitionSound(const std::string& name);

// --- value forms ---
// The whole number at the start of the text, a fraction cut off; no digits give 0.
int64_t ValueInteger(std::string_view text);
float ValueFloat(std::string_view text);
// An integer kept in 8 bits: its low 8 bits, signed (255 gives -1).
int8_t ToByte(int64_t value);
int8_t ValueByte(std::string_view text);
// ParseFloatClamped rounded to the nearest whole number, halves to the even neighbour.
int64_t ValueClampedInteger(std::string_view text, float min, float max);
// A float rounded to the nearest whole number, halves to even; NaN gives 0, infinities saturate.
int64_t ValueNearest(std::string_view text);
// Three (or, with alpha, four) integer fields packed as a colour (PackColour).
int64_t ValueColour(std::string_view text, bool with_alpha = false);
// Comma fields first, first + 1, ... into the array, as floats; as integers kept as floats.
template <size_t N>
void FloatFields(std::string_view text, std::array<float, N>& out, int64_t first = 1) {
  for (size_t i = 0; i < N; ++i) out[i] = FloatField(text, first + static_cast<int64_t>(i));
}
template <size_t N>
void IntegerFloatFields(std::string_view text, std::array<float, N>& out, int64_t first = 1) {
  for (size_t i = 0; i < N; ++i)
    out[i] = static_cast<float>(IntegerField(text, first + static_cast<int64_t>(i)));
}
// Appends every field of the text split at the separator, in order (an empty text appends one
// empty element).
void AppendFields(List<std::string>& list, std::string_view text, std::string_view separator = ",");
// Appends the ";"-entries of the text, each "name,value", in order (an empty text appends one
// entry with an empty name).
void AppendNameValues(List<NameValue>& list, std::string_view text);
