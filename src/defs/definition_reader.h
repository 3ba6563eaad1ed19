// The shape every definition-file reader shares: the lines of file 0 cleaned by the file's
// whitespace rule, comment and empty lines skipped, a key and a value split at "=", blocks read up
// to their end test or to the true end of the file, the value forms of the definition files, and
// the key tables that map a file's plain keys onto the fields of its records.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/containers.h"
#include "core/data_file.h"
#include "core/vec3.h"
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

// Logs that the file ended inside a block that wants its end word: a file cut short.
void ReportBlockNeverEnds(const BlockRule& block);

// Reads the lines of a block and calls handle() for each one that is not skipped and does not end
// the block, with the line split into data_file.line_key and line_value. True when the end test
// ended the block, false when the end of the file (logged) or the line limit did.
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
  ReportBlockNeverEnds(block);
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
// The ";"-entries of the text, each "name,value", in order (an empty text gives one entry with an
// empty name); the reader that owns the list appends them.
std::vector<NameValue> NameValues(std::string_view text);

// --- key tables ---
// A file's plain keys as rows of (key, field, kind, range): the row whose key equals the line's key
// sets its field of the record from the value by the value form of its kind, clamped to its range
// where it has one. Keys with logic of their own (several fields, lists, lookups, preloads) stay
// code, which the reader calls for the keys that no row holds.

enum class KeyKind : uint8_t {
  kInteger,        // ValueInteger; with a range ValueClampedInteger; a float field takes it too
  kFloat,          // ValueFloat; with a range ParseFloatClamped
  kScaledFloat,    // kFloat times the world scale
  kByte,           // ValueByte; with a range ValueClampedInteger, kept in 8 bits
  kNearest,        // ValueNearest
  kColour,         // ValueColour
  kColourAlpha,    // ValueColour with the alpha field
  kYesFlag,        // 1 when the value is "yes" in any letter case, else 0
  kText,           // as written
  kFloats,         // comma fields 1, 2, ... into the array as floats (FloatFields)
  kScaledFloats,   // kFloats, each times the world scale
  kIntegerFloats,  // comma fields 1, 2, ... into the array as integers kept as floats
  kIntegers,       // comma fields 1, 2, ... into the array as integers (IntegerField)
  kNearests,       // comma fields 1, 2, ... into the array by ValueNearest
  kBlendWord,      // "add" gives 1 and "alpha" 3, exactly as written; another word leaves the field
};

// No range, or the clamp [min, max] of a number.
struct KeyRange {
  constexpr KeyRange() = default;
  constexpr KeyRange(float low, float high) : clamped(true), min(low), max(high) {}
  bool clamped = false;
  float min = 0, max = 0;
};

template <class Record>
using KeyField =
    std::variant<int64_t Record::*, int8_t Record::*, float Record::*, std::string Record::*,
                 std::array<float, 2> Record::*, Vec3 Record::*, std::array<float, 4> Record::*,
                 std::array<float, 5> Record::*, std::array<int64_t, 2> Record::*>;

// Which kinds a field type takes, and whether with a range.
template <class Field>
consteval bool KeyKindFits(KeyKind kind, bool clamped) {
  using enum KeyKind;
  if constexpr (std::is_same_v<Field, int64_t>)
    return kind == kInteger || (!clamped && (kind == kNearest || kind == kColour ||
                                             kind == kColourAlpha || kind == kBlendWord));
  else if constexpr (std::is_same_v<Field, float>)
    return kind == kFloat || kind == kScaledFloat || (!clamped && kind == kInteger);
  else if constexpr (std::is_same_v<Field, int8_t>)
    return kind == kByte || (!clamped && (kind == kYesFlag || kind == kBlendWord));
  else if constexpr (std::is_same_v<Field, std::string>)
    return !clamped && kind == kText;
  else if constexpr (std::is_same_v<typename Field::value_type, int64_t>)
    return !clamped && (kind == kIntegers || kind == kNearests);
  else
    return !clamped && (kind == kFloats || kind == kScaledFloats || kind == kIntegerFloats);
}

// Never defined: a row whose kind does not fit its field calls it and so fails to compile.
void KeyKindDoesNotFitTheField();

template <class Record>
struct KeyRow {
  template <class Field>
  consteval KeyRow(std::string_view key, Field Record::*field, KeyKind kind, KeyRange range = {})
      : key(key), field(field), kind(kind), range(range) {
    if (!KeyKindFits<Field>(kind, range.clamped)) KeyKindDoesNotFitTheField();
  }
  std::string_view key;
  KeyField<Record> field;
  KeyKind kind;
  KeyRange range;
};

// Each value times the world scale.
void ScaleByWorld(std::span<float> values);

// The value forms of the kinds, by field type.
void SetKeyField(int64_t& field, KeyKind kind, KeyRange range, std::string_view value);
void SetKeyField(int8_t& field, KeyKind kind, KeyRange range, std::string_view value);
void SetKeyField(float& field, KeyKind kind, KeyRange range, std::string_view value);
void SetKeyField(std::string& field, KeyKind kind, KeyRange range, std::string_view value);
template <size_t N>
void SetKeyField(std::array<float, N>& field, KeyKind kind, KeyRange, std::string_view value) {
  if (kind == KeyKind::kIntegerFloats) {
    IntegerFloatFields(value, field);
    return;
  }
  FloatFields(value, field);
  if (kind == KeyKind::kScaledFloats) ScaleByWorld(field);
}
template <size_t N>
void SetKeyField(std::array<int64_t, N>& field, KeyKind kind, KeyRange, std::string_view value) {
  for (size_t i = 0; i < N; ++i) {
    const int64_t n = static_cast<int64_t>(i) + 1;
    field[i] = kind == KeyKind::kNearests ? ValueNearest(Field(value, n)) : IntegerField(value, n);
  }
}

// Sets the field of the row whose key equals the key, exactly; false when no row holds the key.
template <class Record, size_t N>
bool ApplyKeyTable(const KeyRow<Record> (&table)[N], Record& record, std::string_view key,
                   std::string_view value) {
  for (const KeyRow<Record>& row : table) {
    if (row.key != key) continue;
    std::visit([&](auto field) { SetKeyField(record.*field, row.kind, row.range, value); },
               row.field);
    return true;
  }
  return false;
}

// Reads a block into the record: the row of the line's key sets its field; a key that no row holds
// goes to other_key(record, key, value). Returns what ReadDefinitionBlock returns.
template <class Record, size_t N, class OtherKey>
bool ReadKeyedBlock(const BlockRule& block, const KeyRow<Record> (&table)[N], Record& record,
                    OtherKey&& other_key) {
  return ReadDefinitionBlock(block, [&] {
    if (!ApplyKeyTable(table, record, data_file.line_key, data_file.line_value))
      other_key(record, data_file.line_key, data_file.line_value);
  });
}

// A block whose keys are all in its table: a key no row holds is ignored.
template <class Record, size_t N>
bool ReadKeyedBlock(const BlockRule& block, const KeyRow<Record> (&table)[N], Record& record) {
  return ReadDefinitionBlock(
      block, [&] { ApplyKeyTable(table, record, data_file.line_key, data_file.line_value); });
}
