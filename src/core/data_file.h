// Data-file line access: the text files of configuration and game data are read and written one
// line at a time as file number 0, taken apart into the shared line texts, and their numbers read
// by locale-free parsers.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Shared line texts, overwritten by every reader; one reader holds file 0 at a time.
struct DataFileState {
  std::string text_line;         // the current line after the file's whitespace removal
  std::string line_key;          // field 1 of the line split at "="
  std::string line_value;        // field 2 of the line split at "="
  std::string data_line;         // the current line of a definition or scene file
  std::string list_text;         // a list value, split further by the caller
  int64_t field_index = 0;       // loop index over the fields of a list value
  int64_t list_field_count = 0;  // separators + 1
  // The data file OpenDataFile opened, until CloseDataFile, and the number of its line last read
  // (from 1): the "!" lines logged meanwhile name them in place of the scene line. A scene file is
  // read with scene_lines set: its lines are the scene loader's (log_state.scene_line_number).
  std::string lines_file;
  int64_t file_line_number = 0;
  bool scene_lines = false;
  // The last line read had no line end, and the "!" lines counted before it was handed over: a
  // "!" line after it (the line refused, the file ending inside a block) says the file may be cut
  // short.
  bool unended_last_line = false;
  int64_t errors_before_last_line = 0;
  // Paths OpenDataFile refused although something is there (no read permission, a FIFO, a
  // device, a folder, a dangling link): WriteLinesSafely never replaces them.
  std::set<std::string> unread_files;
};
extern DataFileState data_file;

constexpr int64_t kDataFileNumber = 0;

// 1 when the file was opened for reading under the number. A missing or empty file, a folder, or a
// file that cannot be opened (no permission, not a regular file) logs
// "! ! Can't open file " + path + " !" and gives 0.
int OpenDataFile(const std::string& path, int64_t number = kDataFileNumber);
// The same for a scene file, whose lines the log numbers as the scene loader counts them.
int OpenSceneDataFile(const std::string& path);
// Closes file 0; the log's lines name the scene line again. A file whose last line has no line end
// and whose reading logged a "!" line from that line on (the line refused, the file ending inside
// a block) is logged as maybe cut short; a whole last line without a line end, as many editors
// save files, says nothing.
void CloseDataFile();
// The next line of file 0 without its line end; "" at the end of the file. A line too long for
// the files layer is cut, with a log line.
std::string ReadFileLine();
// text + CR LF to file 0.
void WriteFileLine(const std::string& text);
// Writes the lines (each + CR LF) as file 0 to a new temp_path, syncs it and renames it over path,
// so the old file survives any failure (a failed create, a short file from a full disk, a failed
// rename) and a power loss; the temporary file is removed then. A path that OpenDataFile could not
// read is kept (logged). True when the new file is in place.
bool WriteLinesSafely(const std::string& path, const std::string& temp_path,
                      const std::vector<std::string>& lines);
// Whether path is one that OpenDataFile could not read, which no write replaces; logged when so.
bool KeptUnread(const std::string& path);

// --- text operations the readers use ---
// Field n (1-based) of text split at separator; "" when n is 0 or past the last field.
std::string TextField(std::string_view text, int64_t n, std::string_view separator);
// Number of fields: occurrences of separator + 1.
int64_t CountFields(std::string_view text, std::string_view separator);
// text without any occurrence of what.
std::string RemoveText(std::string_view text, std::string_view what);
std::string LowerCase(std::string_view text);  // ASCII
// True when word is one of the blank-separated words of list (exact; an empty word is none).
bool IsWordOf(std::string_view word, std::string_view list);

// --- numbers ---
// True when the text is a number as the parsers take one: blanks around it, an optional sign,
// decimal digits with an optional "." part, or "$" hexadecimal and "%" binary digits.
bool IsNumberText(std::string_view text);
// Leading blanks and TABs, an optional sign, then "$" + hexadecimal, "%" + binary or decimal
// digits, up to the first other character; no digits give 0. Saturates at the int64 range.
int64_t ParseInteger(std::string_view text);
// A decimal number with "." as the decimal point whatever the locale, up to the first invalid
// character (an "e" too: "1e2" reads 1); "+Infinity", "-Infinity" and "NaN" in any letter case; no
// number gives 0.
float ParseFloat(std::string_view text);
// The float parse of text; below min gives min, then above max or NaN gives max.
float ParseFloatClamped(std::string_view text, float min, float max);

// Float to integer without undefined behaviour: NaN gives 0, values beyond the int64 range give
// its limits. FloatToInt truncates toward zero; RoundHalfEven rounds to the nearest integer with
// halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int64_t FloatToInt(double value);
int64_t RoundHalfEven(double value);
// RoundHalfEven for the platform's int arguments (pixels, volumes, pans).
inline int RoundToInt(double value) { return static_cast<int>(RoundHalfEven(value)); }

// --- comma lists (definition values and scene statements) ---
// Field n (1-based) of a comma list; "" past the last field.
inline std::string Field(std::string_view text, int64_t n) { return TextField(text, n, ","); }
// Integer and float of comma field n; 0 past the last field.
inline int64_t IntegerField(std::string_view text, int64_t n) {
  return ParseInteger(Field(text, n));
}
inline float FloatField(std::string_view text, int64_t n) { return ParseFloat(Field(text, n)); }
