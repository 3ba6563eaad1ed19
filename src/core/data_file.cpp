/*
 * Keeps one data file at a time open under a file number and records in the shared data_file state
 * which file and line is being read, so "!" log lines can name them. OpenDataFile or
 * OpenSceneDataFile starts that state, ReadFileLine advances it and notes a last line without a
 * line end, and CloseDataFile reports on that line and resets. WriteLinesSafely writes a whole
 * file through a temporary path and a rename, and refuses any path a failed open put in
 * unread_files. The rest are string splitters and number parsers that do not depend on the locale,
 * which the readers apply to each line.
 */
#include "core/data_file.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/log.h"
#include "platform/files.h"

DataFileState data_file;

namespace {

// Something is at path that is neither missing nor an empty file, yet it could not be read.
bool PresentButUnread(const std::string& path) {
  // False for a missing path and for an empty regular file, so those stay writable. True for a
  // folder, or for a regular file with a size above 0 that still failed to open.
  return file_exists(path) && !(file_is_regular(path) && file_size(path) == 0);
}

}  // namespace

int OpenDataFile(const std::string& path, int64_t number) {
  // An empty file is refused before any open is tried. file_close runs for both causes, so the
  // number is left closed either way.
  if (file_size(path) <= 0 || !file_open_read(number, path)) {
    file_close(number);
    WriteLog("! ! Can't open file " + path + " !");
    // Remembered so that WriteLinesSafely will not overwrite it. A later successful open of the
    // same path removes it again.
    if (PresentButUnread(path)) data_file.unread_files.insert(path);
    return 0;
  }
  data_file.unread_files.erase(path);
  // Per-file line state is reset here, whatever number was used. OpenSceneDataFile sets
  // scene_lines only after this call returns.
  data_file.lines_file = path;
  data_file.file_line_number = 0;
  data_file.scene_lines = false;
  data_file.unended_last_line = false;
  return 1;
}

int OpenSceneDataFile(const std::string& path) {
  const int opened = OpenDataFile(path);
  // False after a failed open, so log lines go back to scene-line numbering.
  data_file.scene_lines = opened == 1;
  return opened;
}

void CloseDataFile() {
  // Said before the file is let go, so that the line names the file's last line.
  DataFileState& f = data_file;
  // Logged only when a "!" line came after the unended last line was handed over, that is, when a
  // reader complained about it.
  if (f.unended_last_line && log_state.log_error_count > f.errors_before_last_line)
    WriteLog("! ! Last line has no line end : the file may be cut short !");
  f.unended_last_line = false;
  // The warning above is written while lines_file and file_line_number are still set, so
  // LineSuffix names this file and its last line.
  file_close(kDataFileNumber);
  data_file.lines_file.clear();
  data_file.file_line_number = 0;
  data_file.scene_lines = false;
}

std::string ReadFileLine() {
  // Start offset, used to measure how many bytes the read consumed.
  const int64_t start = file_tell(kDataFileNumber);
  std::string line = file_read_line(kDataFileNumber);
  ++data_file.file_line_number;
  if (file_line_cut(kDataFileNumber))
    WriteLog("! ! Line longer than " + std::to_string(line.size()) + " characters cut !");
  // A file cut short mostly ends inside a line: its last line then has no line end. Whether that
  // line is whole shows only once its reader has taken it (see CloseDataFile).
  else if (!data_file.lines_file.empty() && !line.empty() && file_eof(kDataFileNumber) &&
           file_tell(kDataFileNumber) - start == static_cast<int64_t>(line.size())) {
    // A terminated line consumes its text plus 1 or 2 line-end bytes. For a last line "abc" read
    // from offset 100, the tell is 103 without a line end but 105 with CR LF. Empty lines and
    // reads outside OpenDataFile (lines_file empty) are not flagged.
    data_file.unended_last_line = true;
    // Snapshot of the error count, so CloseDataFile can tell whether anything was logged after
    // this line.
    data_file.errors_before_last_line = log_state.log_error_count;
  }
  return line;
}

void WriteFileLine(const std::string& text) { file_write_line(kDataFileNumber, text); }

bool WriteLinesSafely(const std::string& path, const std::string& temp_path,
                      const std::vector<std::string>& lines) {
  // Checked first, so no temporary file is created for a kept path.
  if (KeptUnread(path)) return false;
  if (!file_create(kDataFileNumber, temp_path)) {
    file_close(kDataFileNumber);
    return false;
  }
  int64_t bytes = 0;
  for (const std::string& line : lines) {
    WriteFileLine(line);
    // Each line gets 2 more bytes for the CR LF that WriteFileLine appends. For lines "a" and "bc"
    // the expected size is 3 + 4 = 7.
    bytes += static_cast<int64_t>(line.size()) + 2;
  }
  // On disk before the rename, so a power loss leaves the old file or the new one.
  bool synced = file_sync(kDataFileNumber) == 1;
  file_close(kDataFileNumber);
  // A full disk or a failing device shows as a short file once the buffers are flushed.
  if (!synced || file_size(temp_path) != bytes || !file_rename(temp_path, path)) {
    file_delete(temp_path);
    return false;
  }
  return true;
}

bool KeptUnread(const std::string& path) {
  // set::count gives only 0 or 1.
  if (!data_file.unread_files.count(path)) return false;
  WriteLog("! ! File " + path + " could not be read : kept, not replaced !");
  return true;
}

// --- text operations
// ------------------------------------------------------------------------------

std::string TextField(std::string_view text, int64_t n, std::string_view separator) {
  if (n < 1) return "";
  // With no separator the whole text is field 1.
  if (separator.empty()) return n == 1 ? std::string(text) : "";
  size_t start = 0;
  // Skips n - 1 separators. For "a,b,,c" with ",", field 3 is "" and field 4 is "c". Field 5 runs
  // out of separators inside the loop and gives "".
  for (int64_t field = 1; field < n; ++field) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) return "";
    start = at + separator.size();
  }
  size_t end = text.find(separator, start);
  // npos as the length takes the rest of the text for the last field.
  return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

int64_t CountFields(std::string_view text, std::string_view separator) {
  if (separator.empty()) return 1;
  int64_t count = 1;
  // The search resumes after each match, so matches do not overlap: ",,," split at ",," counts 2
  // fields, and "" counts 1.
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, at + separator.size()))
    ++count;
  return count;
}

std::string RemoveText(std::string_view text, std::string_view what) {
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  // Matches are removed left to right without overlap, and the joined text is not searched again.
  // "aabb" without "ab" gives "ab".
  for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, start)) {
    out.append(text.substr(start, at - start));
    start = at + what.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

bool IsWordOf(std::string_view word, std::string_view list) {
  if (word.empty() || word.find(' ') != std::string_view::npos) return false;
  // The search restarts at at + 1, so a match inside a longer word does not hide a later one.
  // "cat" in "concat cat" fails at 3 (preceded by 'n') and matches at 7. Only ' ' counts as a
  // separator, not a TAB.
  for (size_t at = list.find(word); at != std::string_view::npos; at = list.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || list[at - 1] == ' ') && (end == list.size() || list[end] == ' ')) return true;
  }
  return false;
}

// --- numbers
// --------------------------------------------------------------------------------------

namespace {

size_t SkipBlanks(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is not below any base, so every digit loop stops at a non-digit.
  return 99;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    // Both sides are folded to ASCII lower case, so the word's own case does not matter.
    char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    char b = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] + 32) : word[i];
    if (a != b) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool IsNumberText(std::string_view text) {
  size_t i = SkipBlanks(text);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int base = 10;
  // A sign may come before "$" or "%", as in "-$1F".
  if (i < text.size() && (text[i] == '$' || text[i] == '%')) {
    base = text[i] == '$' ? 16 : 2;
    ++i;
  }
  size_t digits = 0;
  while (i < text.size() && DigitValue(text[i]) < base) ++i, ++digits;
  // The "." part is accepted only in decimal. "1." and ".5" are numbers; ".", "$" and "1e2" are
  // not.
  if (base == 10 && i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // Trailing blanks are allowed, but nothing else may follow.
  return digits > 0 && i == text.size();
}

int64_t ParseInteger(std::string_view text) {
  size_t i = SkipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i < text.size() && text[i] == '%') {
    base = 2;
    ++i;
  }
  // Magnitude limit: 2^63 for a negative number, 2^63 - 1 otherwise; longer digit strings
  // saturate.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit >= base) break;
    // Tests whether magnitude * base + digit would pass limit without computing it. Once
    // saturated, magnitude stays at limit for every further digit, so "99999999999999999999" gives
    // the int64 maximum.
    if (magnitude > (limit - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base))
      magnitude = limit;
    else
      magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  if (!negative) return static_cast<int64_t>(magnitude);
  // 2^63 has no positive int64 form, so "-9223372036854775808" returns the minimum directly.
  if (magnitude == uint64_t{1} << 63) return std::numeric_limits<int64_t>::min();
  return -static_cast<int64_t>(magnitude);
}

float ParseFloat(std::string_view text) {
  size_t i = SkipBlanks(text);
  std::string_view rest = text.substr(i);
  // The infinity words are matched only with a sign: "Infinity" alone, and "-nan", have no digits
  // and give 0. "nan" is a prefix test, so "nanx" gives NaN too.
  if (StartsWithNoCase(rest, "+infinity")) return std::numeric_limits<float>::infinity();
  if (StartsWithNoCase(rest, "-infinity")) return -std::numeric_limits<float>::infinity();
  if (StartsWithNoCase(rest, "nan")) return std::numeric_limits<float>::quiet_NaN();

  bool negative = false;
  // start is set after the sign, so from_chars reads a non-negative span and the sign is applied
  // at the end.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The span of the number: digits and an optional "." with digits. An "e" ends it like any
  // other character that is not part of a decimal number.
  size_t start = i;
  // integer_digits counts the integer digits from the first non-zero one. It decides whether an
  // out-of-range span was too large or too small.
  size_t integer_digits = 0;  // after leading zeros
  bool seen_nonzero = false;
  size_t mantissa_digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    if (text[i] != '0') seen_nonzero = true;
    if (seen_nonzero) ++integer_digits;
    ++mantissa_digits;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      if (text[i] != '0') seen_nonzero = true;
      ++mantissa_digits;
      ++i;
    }
  }
  // No digits at all, as in "+." or "abc", gives 0.
  if (mantissa_digits == 0) return 0.0f;
  float value = 0.0f;
  auto result =
      std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the float range: infinity for a long run of digits, 0 for a tiny fraction.
    value = integer_digits > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (result.ec != std::errc()) {
    value = 0.0f;
  }
  return negative ? -value : value;
}

float ParseFloatClamped(std::string_view text, float min, float max) {
  float v = ParseFloat(text);
  if (v < min) v = min;
  // NaN fails the min test, so it reaches here and becomes max. With 0 and 1, "-2" gives 0 and
  // "nan" gives 1.
  if (v > max || std::isnan(v)) v = max;
  return v;
}

int64_t FloatToInt(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double, while the int64 maximum is not, so the test uses >= 2^63.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  // Casting truncates toward zero: -2.7 gives -2.
  return static_cast<int64_t>(value);
}

int64_t RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  double down = std::floor(value);
  double rest = value - down;
  // Works on floor and remainder, so negative halves round to even too. For -2.5, floor is -3,
  // rest is 0.5 and fmod(-3, 2) is -1, giving -2. An infinity makes rest NaN, so down stays
  // infinite and FloatToInt gives the int64 limit.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0.0)) down += 1.0;
  return FloatToInt(down);
}
