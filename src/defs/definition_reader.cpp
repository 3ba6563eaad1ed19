/*
 * Carries out the reading that every definition file shares, through file kDataFileNumber and the
 * global data_file, which holds only the latest line. ReadDefinitionLine cleans one line,
 * NextDefinitionLine skips empty and ';' lines and splits the rest into key and value, and
 * IsBlockEnd tests that split against a block's end word. The value forms turn field text into
 * integers, bytes, rounded numbers, colours and lists, and the SetKeyField overloads apply a row's
 * kind to a field of the matching type.
 */
#include "defs/definition_reader.h"

#include "core/colour.h"
#include "core/log.h"
#include "model/data_model.h"
#include "platform/files.h"
#include "services/resource_cache.h"

bool OpenDefinitionFile(const std::string& path) {
  // Only a return of 1 counts as open; any other value gives false.
  return OpenDataFile(path, kDataFileNumber) == 1;
}

void CloseDefinitionFile() { CloseDataFile(); }

bool ReadDefinitionLine(Whitespace whitespace) {
  // ReadFileLine gives "" both for an empty line and at the end, so the end is tested on the file.
  if (file_eof(kDataFileNumber)) return false;
  std::string line = ReadFileLine();
  // kTabs removes only tabs; kBlanksAndTabs also removes every blank, so "a = b c" becomes "a=bc".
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
    // Without value_to_end the value stops at the next "=": "k=a=b" gives value "a", with it
    // "a=b".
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
  if (block.end_test == EndTest::kEndKeyExact) return data_file.line_key == block.end_word;
  const std::string& tested =
      block.end_test == EndTest::kEndLine ? data_file.data_line : data_file.line_key;
  // The tested text is lower-cased but the end word is not, so an end word with capitals never
  // matches these tests.
  return LowerCase(tested) == block.end_word;
}

void ReportBlockNeverEnds(const BlockRule& block) {
  // With no end word the file's end is an expected end of the block, so nothing is logged.
  if (block.end_word.empty()) return;
  WriteLog("! The file ends inside a block : " + std::string(block.end_word) +
           " never comes, the block keeps what it read !");
}

void PreloadDefinitionSound(const std::string& name) { FetchSound(name, 0); }

// --- value forms
// ----------------------------------------------------------------------------------

int64_t ValueInteger(std::string_view text) { return ParseInteger(text); }

float ValueFloat(std::string_view text) { return ParseFloat(text); }

int8_t ToByte(int64_t value) {
  // Goes through unsigned types to keep the low 8 bits: 300 gives 44, and -1 stays -1.
  return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint64_t>(value) & 0xffu));
}

int8_t ValueByte(std::string_view text) { return ToByte(ParseInteger(text)); }

int64_t ValueClampedInteger(std::string_view text, float min, float max) {
  return RoundHalfEven(ParseFloatClamped(text, min, max));
}

int64_t ValueNearest(std::string_view text) { return RoundHalfEven(ParseFloat(text)); }

int64_t ValueColour(std::string_view text, bool with_alpha) {
  // Without alpha the fourth field is not read and 0 is packed in its place.
  return PackColour(IntegerField(text, 1), IntegerField(text, 2), IntegerField(text, 3),
                    with_alpha ? IntegerField(text, 4) : 0);
}

std::vector<NameValue> NameValues(std::string_view text) {
  std::vector<NameValue> values;
  int64_t count = CountFields(text, ";");
  for (int64_t n = 1; n <= count; ++n) {
    std::string entry = TextField(text, n, ";");
    values.push_back(NameValue{Field(entry, 1), FloatField(entry, 2)});
  }
  return values;
}

void AppendFields(List<std::string>& list, std::string_view text, std::string_view separator) {
  int64_t count = CountFields(text, separator);
  for (int64_t n = 1; n <= count; ++n) list.Append() = TextField(text, n, separator);
}

// --- key tables ---

namespace {

int64_t IntegerOf(KeyRange range, std::string_view value) {
  return range.clamped ? ValueClampedInteger(value, range.min, range.max) : ValueInteger(value);
}

float FloatOf(KeyRange range, std::string_view value) {
  return range.clamped ? ParseFloatClamped(value, range.min, range.max) : ValueFloat(value);
}

template <class Field>
void SetBlendWord(Field& field, std::string_view value) {
  // Any other word, or a different case such as "Add", leaves the field unchanged.
  if (value == "add")
    field = 1;
  else if (value == "alpha")
    field = 3;
}

}  // namespace

void ScaleByWorld(std::span<float> values) {
  for (float& v : values) v *= world_values.world_scale;
}

void SetKeyField(int64_t& field, KeyKind kind, KeyRange range, std::string_view value) {
  switch (kind) {
    case KeyKind::kNearest:
      field = ValueNearest(value);
      break;
    case KeyKind::kColour:
      field = ValueColour(value);
      break;
    case KeyKind::kColourAlpha:
      field = ValueColour(value, true);
      break;
    case KeyKind::kBlendWord:
      SetBlendWord(field, value);
      break;
    default:
      // kInteger lands here: clamped and rounded with a range, else the whole number at the start
      // of the value.
      field = IntegerOf(range, value);
  }
}

void SetKeyField(int8_t& field, KeyKind kind, KeyRange range, std::string_view value) {
  // The value is lower-cased first, so "YES" and "Yes" give 1; anything else, empty included,
  // gives 0.
  if (kind == KeyKind::kYesFlag)
    field = LowerCase(value) == "yes" ? 1 : 0;
  else if (kind == KeyKind::kBlendWord)
    SetBlendWord(field, value);
  else
    field = ToByte(IntegerOf(range, value));
}

void SetKeyField(float& field, KeyKind kind, KeyRange range, std::string_view value) {
  // A float field given kInteger keeps only the whole number: "2.7" gives 2.
  if (kind == KeyKind::kInteger)
    field = static_cast<float>(IntegerOf(range, value));
  else if (kind == KeyKind::kScaledFloat)
    field = FloatOf(range, value) * world_values.world_scale;
  else
    field = FloatOf(range, value);
}

// Kind and range are unused: KeyKindFits lets a text field take only kText with no range.
void SetKeyField(std::string& field, KeyKind, KeyRange, std::string_view value) { field = value; }
