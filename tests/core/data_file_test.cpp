/*
 * Checks the data-file layer: number parsing, opening and reading data files line by line,
 * rewriting a file through a temporary file, and splitting lines into fields. The number checks
 * sit in one table-driven function so the same tables run twice, once under the default locale and
 * once under a locale whose decimal point is a comma. The file tests write their inputs into the
 * fixture's working folder and call the functions with backslash paths in the game's notation.
 * They then compare what lands on disk and in the log, where each "!" line ends with a suffix
 * naming either the data file and line being read or the scene line number.
 */
#include "core/data_file.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "comma_locale.h"
#include "core/log.h"
#include "platform/files.h"
#include "support/game_test.h"

namespace {

// Integer parsing and rounding saturate to these bounds instead of wrapping: "9223372036854775808"
// gives kMax.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// ParseFloat gives this for digit strings too large for a float and for the signed spellings of
// infinity.
constexpr float kInf = std::numeric_limits<float>::infinity();

// A plain function rather than a test body, so both the default-locale test and the comma-locale
// test run identical tables.
void CheckNumberTables() {
  struct IntegerCase {
    const char* text;
    int64_t value;
  } integers[] = {
      {"", 0},
      {"42", 42},
      {" \t 42", 42},
      {"\t-17x", -17},
      {"+5", 5},
      {"12.7", 12},
      {"abc", 0},
      {"- 5", 0},
      {"$ff", 255},
      {"-$1A", -26},
      {"$", 0},
      {"$g", 0},
      {"%101", 5},
      {"%2", 0},
      {"-%11", -3},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-9223372036854775809", kMin},
      {"123456789012345678901234567890", kMax},
      {"-123456789012345678901234567890", kMin},
      {"$FFFFFFFFFFFFFFFFFFFF", kMax},
      {"%11111111111111111111111111111111111111111111111111111111111111111111", kMax},
  };
  // ParseInteger skips leading blanks and TABs, takes an optional sign, then "$" hex or "%" binary
  // digits, and stops at the first character that is not a digit. With no digit it gives 0, and it
  // saturates on overflow: "-$1A" gives -26, "12.7" stops at "." and gives 12, and "- 5" gives 0.
  for (const IntegerCase& c : integers) EXPECT_EQ(ParseInteger(c.text), c.value) << c.text;

  struct FloatCase {
    std::string text;
    float value;
  } floats[] = {
      {"", 0.0f},
      {"1.5", 1.5f},
      {"  -2.25", -2.25f},
      {"+3.", 3.0f},
      {".5", 0.5f},
      {"2,5", 2.0f},
      {"1.2.3", 1.2f},
      {"abc", 0.0f},
      {"-", 0.0f},
      {".", 0.0f},
      {"0.1", 0.1f},
      {"1e3", 1.0f},
      {"2e", 2.0f},
      {"1e99", 1.0f},
      {"-1.5E2", -1.5f},
      {"1e-99", 1.0f},
      {std::string(50, '9'), kInf},
      {"-" + std::string(50, '9'), -kInf},
      {"0." + std::string(60, '0') + "1", 0.0f},
      {"+Infinity", kInf},
      {"-INFINITY", -kInf},
      {"\t+infinity", kInf},
      {"Infinity", 0.0f},
  };
  // ParseFloat reads no exponent, so "1e3" stops at "e" and gives 1. "2,5" stops at the comma and
  // gives 2. Infinity is taken only with an explicit sign, so a bare "Infinity" gives 0. Fifty
  // nines overflow to infinity, and a 1 after sixty zeros underflows to 0.
  for (const FloatCase& c : floats) EXPECT_EQ(ParseFloat(c.text), c.value) << c.text;
  // NaN is accepted in either case and without a sign.
  EXPECT_TRUE(std::isnan(ParseFloat("NaN")));
  EXPECT_TRUE(std::isnan(ParseFloat("nan")));

  struct ClampCase {
    const char* text;
    float min, max, value;
  } clamps[] = {
      {"NaN", 0.0f, 10.0f, 10.0f},     {"-Infinity", -5.0f, 5.0f, -5.0f},
      {"+Infinity", 0.0f, 5.0f, 5.0f}, {"abc", 1.0f, 10.0f, 1.0f},
      {"abc", -10.0f, -1.0f, -1.0f},   {"7.5", 0.0f, 5.0f, 5.0f},
      {"-7.5", 0.0f, 5.0f, 0.0f},      {"2.5", 0.0f, 5.0f, 2.5f},
      {"0,75", 0.0f, 1.0f, 0.0f},
  };
  // A NaN clamps to max. Text with no number reads as 0 and is then pulled into range, so "abc"
  // gives 1 for [1,10] and -1 for [-10,-1]. "0,75" reads as 0.
  for (const ClampCase& c : clamps)
    EXPECT_EQ(ParseFloatClamped(c.text, c.min, c.max), c.value) << c.text;

  struct RoundCase {
    double value;
    int64_t rounded, truncated;
  } rounds[] = {
      {2.5, 2, 2},         {3.5, 4, 3},          {0.5, 0, 0},
      {1.5, 2, 1},         {-2.5, -2, -2},       {-3.5, -4, -3},
      {2.4999, 2, 2},      {-2.7, -3, -2},       {1e30, kMax, kMax},
      {-1e30, kMin, kMin}, {std::nan(""), 0, 0}, {static_cast<double>(kInf), kMax, kMax},
  };
  // RoundHalfEven sends ties to the even neighbour (2.5→2, 3.5→4, -2.5→-2), while FloatToInt
  // truncates toward zero (-2.7→-2). Both saturate out-of-range values, turn infinity into kMax
  // and turn NaN into 0.
  for (const RoundCase& c : rounds) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(FloatToInt(c.value), c.truncated) << c.value;
  }
  // An integer setting read through ParseFloatClamped.
  EXPECT_EQ(RoundHalfEven(ParseFloatClamped("2.5", 0, 10)), 2);
  // An integer setting read as a float and then rounded follows the same ties-to-even rule: 2.5
  // gives 2 but 3.5 gives 4.
  EXPECT_EQ(RoundHalfEven(ParseFloatClamped("3.5", 0, 10)), 4);
}

}  // namespace

using NumberParse = GameTest;
using DataFile = GameTest;

TEST_F(NumberParse, Tables) { CheckNumberTables(); }

TEST_F(NumberParse, TablesUnderACommaDecimalLocale) {
  CommaLocale comma;
  // Without the comma locale installed on the machine the test cannot show anything, so it is
  // skipped rather than failed.
  if (!comma.active()) GTEST_SKIP() << CommaLocale::Missing();
  // The C library now reads the comma as a decimal point, so the tables would fail if the parsers
  // relied on the locale.
  ASSERT_EQ(std::strtod("2,5", nullptr), 2.5) << "the comma locale is not in effect";
  CheckNumberTables();
}

// A missing file, an empty file and a folder each return 0 and log exactly one line. That line
// carries the scene-line suffix, since no data file is open.
TEST_F(DataFile, MissingEmptyAndFolderPathsAreRefusedWithOneWarning) {
  dir_.Write("data/empty.dat", "");
  // CR, LF and CR LF endings are mixed, and the last line has no ending at all.
  dir_.Write("data/lines.dat", "a=1\rb=2\nc=3\r\nlast");
  EXPECT_EQ(OpenDataFile("data\\missing.dat"), 0);
  EXPECT_EQ(OpenDataFile("data\\empty.dat"), 0);
  EXPECT_EQ(OpenDataFile("data"), 0);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"! ! Can't open file data\\missing.dat ! (string num 0) ",
                                      "! ! Can't open file data\\empty.dat ! (string num 0) ",
                                      "! ! Can't open file data ! (string num 0) "}));

  // OpenDataFile returns 1 on success. Each ending is stripped, whichever of the three it was.
  ASSERT_EQ(OpenDataFile("data\\lines.dat"), 1);
  std::vector<std::string> read;
  while (!file_eof(kDataFileNumber)) read.push_back(ReadFileLine());
  CloseDataFile();
  EXPECT_EQ(read, (std::vector<std::string>{"a=1", "b=2", "c=3", "last"}));
  // A whole last line without a line end, as many editors save files, says nothing.
  EXPECT_EQ(LogLines().size(), 3u);

  // WriteFileLine adds CR LF to each line, so an empty line becomes a bare CR LF.
  ASSERT_EQ(file_create(kDataFileNumber, "data\\out.cfg"), 1);
  WriteFileLine("key=value");
  WriteFileLine("");
  file_close(kDataFileNumber);
  EXPECT_EQ(dir_.Read("data/out.cfg"), "key=value\r\n\r\n");
}

// A fifo and a dangling link exist as directory entries but cannot be read. The open fails, and
// the rewrite returns false and logs "kept, not replaced", so the entry survives, the link's
// target is not created and no temporary file is left behind.
TEST_F(DataFile, AFileThatIsThereButCannotBeReadIsNeverReplaced) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "data");
  ASSERT_EQ(mkfifo((dir_ / "data/fifo.cfg").c_str(), 0600), 0);
  fs::create_symlink(dir_ / "gone.cfg", dir_ / "data/dangling.cfg");
  for (const char* path : {"data\\fifo.cfg", "data\\dangling.cfg"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(OpenDataFile(path), 0);
    EXPECT_FALSE(WriteLinesSafely(path, "data\\temp.cfg", {"new=1"}));
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "data/fifo.cfg"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "data/dangling.cfg"));
  EXPECT_FALSE(fs::exists(dir_ / "gone.cfg"));
  EXPECT_FALSE(fs::exists(dir_ / "data/temp.cfg"));
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "! ! Can't open file data\\fifo.cfg ! (string num 0) ",
                "! ! File data\\fifo.cfg could not be read : kept, not replaced ! (string num 0) ",
                "! ! Can't open file data\\dangling.cfg ! (string num 0) ",
                "! ! File data\\dangling.cfg could not be read : kept, not replaced ! (string num "
                "0) "}));

  // A missing or empty file is replaced, as before.
  dir_.Write("data/empty.cfg", "");
  // These also fail to open, yet the rewrite replaces them, which separates an absent or empty
  // file from one that is present but unreadable.
  EXPECT_EQ(OpenDataFile("data\\empty.cfg"), 0);
  EXPECT_EQ(OpenDataFile("data\\missing.cfg"), 0);
  EXPECT_TRUE(WriteLinesSafely("data\\empty.cfg", "data\\temp.cfg", {"a=1"}));
  EXPECT_TRUE(WriteLinesSafely("data\\missing.cfg", "data\\temp.cfg", {"b=2"}));
  EXPECT_EQ(dir_.Read("data/empty.cfg"), "a=1\r\n");
  EXPECT_EQ(dir_.Read("data/missing.cfg"), "b=2\r\n");
}

// The caller names the temporary file. A stale regular file there is overwritten and the save
// succeeds. A link there, whether to an existing file or to nothing, makes the save fail, and both
// the saved file and the link's target stay as they were.
TEST_F(DataFile, SavesGoThroughANewTemporaryFileNeverThroughALink) {
  namespace fs = std::filesystem;
  dir_.Write("data/save.dat", "old\r\n");
  dir_.Write("outside.txt", "not yours\r\n");
  struct Case {
    const char* name;
    void (*place)(const TempDir&);  // what is at the temporary name before the save
    bool saved;
  } cases[] = {
      {"nothing", [](const TempDir&) {}, true},
      {"a stale temporary file", [](const TempDir& d) { d.Write("data/save_t.dat", "stale"); },
       true},
      {"a link to an outside file",
       [](const TempDir& d) { fs::create_symlink(d / "outside.txt", d / "data/save_t.dat"); },
       false},
      {"a dangling link",
       [](const TempDir& d) { fs::create_symlink(d / "new.txt", d / "data/save_t.dat"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh save file and a clear temporary name, so a link left by one
    // case cannot affect the next.
    fs::remove(dir_ / "data/save_t.dat");
    dir_.Write("data/save.dat", "old\r\n");
    c.place(dir_);
    EXPECT_EQ(WriteLinesSafely("data\\save.dat", "data\\save_t.dat", {"new"}), c.saved);
    EXPECT_EQ(dir_.Read("data/save.dat"), c.saved ? "new\r\n" : "old\r\n");
    EXPECT_EQ(dir_.Read("outside.txt"), "not yours\r\n");
    // The dangling link's target must never be created by writing through the link.
    EXPECT_FALSE(fs::exists(dir_ / "new.txt"));
  }
}

TEST_F(DataFile, ALineTooLongIsCutWithALogLine) {
  dir_.Write("data/long.dat", std::string(100000, 'a') + "\nb=2\n");
  ASSERT_EQ(OpenDataFile("data\\long.dat"), 1);
  // A line of 100000 characters gives only its first 65536. The next read returns "b=2", so the
  // rest of the long line is dropped rather than returned as a further line.
  EXPECT_EQ(ReadFileLine().size(), 65536u);
  EXPECT_EQ(ReadFileLine(), "b=2");
  CloseDataFile();
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "! ! Line longer than 65536 characters cut ! (data\\long.dat line 1) "}));
}

// A "!" line logged while a data file is read names the file and its line; a scene file's lines
// are the scene loader's, and once the file is closed the scene line is named again.
TEST_F(DataFile, AWarningNamesTheDataFileAndLineBeingRead) {
  dir_.Write("data/types.dat", "a=1\r\n\r\nb=2\r\n");
  dir_.Write("data/scene.scn", "a=1\nb=2");
  log_state.scene_line_number = 7;
  ASSERT_EQ(OpenDataFile("data\\types.dat"), 1);
  ReadFileLine();
  ReadFileLine();
  WriteLog("! after two lines");
  ReadFileLine();  // ends with its line end: nothing to say
  CloseDataFile();
  WriteLog("! closed");
  // A scene file does not take over the suffix: the caller keeps scene_line_number, as the test
  // does by hand below.
  ASSERT_EQ(OpenSceneDataFile("data\\scene.scn"), 1);
  ReadFileLine();
  log_state.scene_line_number = 2;  // the scene loader counts a line before it reads it
  ReadFileLine();
  WriteLog("! the last line refused");
  // The last line "b=2" has no ending and a "!" line was logged on it, so closing adds the
  // cut-short warning.
  CloseDataFile();
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "! after two lines (data\\types.dat line 2) ", "! closed (string num 7) ",
                "! the last line refused (string num 2) ",
                "! ! Last line has no line end : the file may be cut short ! (string num 2) "}));
}

// A last line without its line end is only said when something was wrong from that line on: the
// line refused, or the file ending inside a block; a "!" line before it says nothing of it.
TEST_F(DataFile, ALastLineWithoutItsEndIsSaidOnlyWhenItOrTheFileEndWasRefused) {
  // The second line "b=2" has no line end.
  dir_.Write("data/types.dat", "a=1\r\nb=2");
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    // Each pass starts with an empty log, so LoggedLine sees only that pass's lines.
    std::filesystem::remove(dir_ / "kestrov.log");
    ASSERT_EQ(OpenDataFile("data\\types.dat"), 1);
    ReadFileLine();
    // A warning on an earlier line alone never brings out the missing-end warning.
    WriteLog("! on the first line");
    ReadFileLine();
    if (refused) WriteLog("! on the last line");
    CloseDataFile();
    EXPECT_EQ(LoggedLine("! ! Last line has no line end : the file may be cut short ! "
                         "(data\\types.dat line 2) "),
              refused);
  }
}

TEST_F(DataFile, LinesSplitIntoFields) {
  struct FieldCase {
    const char* text;
    int64_t n;
    const char* separator;
    const char* field;
  } fields[] = {
      {"key=value=more", 1, "=", "key"},
      {"key=value=more", 2, "=", "value"},
      {"no_value", 1, "=", "no_value"},
      {"no_value", 2, "=", ""},
      {"a,b,,c", 3, ",", ""},
      {"a,b,,c", 4, ",", "c"},
      {"a,b,,c", 5, ",", ""},
      {"a,b", 0, ",", ""},
      {"x::y", 2, "::", "y"},
  };
  // TextField counts fields from 1. Empty fields keep their place ("a,b,,c" field 3 is ""). Field
  // 0, or a field past the end, gives "". Separators may be longer than one character.
  for (const FieldCase& c : fields)
    EXPECT_EQ(TextField(c.text, c.n, c.separator), c.field) << c.text << " " << c.n;
  // The count is the number of separators plus one, so even "" has one field.
  EXPECT_EQ(CountFields("a,b,,c", ","), 4);
  EXPECT_EQ(CountFields("", ","), 1);
  // Blanks removed, TABs kept: a TAB-indented key matches nothing.
  EXPECT_EQ(RemoveText("\tKey = a b", " "), "\tKey=ab");
  EXPECT_EQ(LowerCase("Main_Scene=Gnss.SCN"), "main_scene=gnss.scn");
  // A word of a list: whole words only, exact.
  for (const char* word : {"move", "move_obj", "hide"})
    EXPECT_TRUE(IsWordOf(word, "move move_obj hide"));
  for (const char* word : {"", "mov", "obj", "Move", "move move_obj", "move_obj hide"})
    EXPECT_FALSE(IsWordOf(word, "move move_obj hide")) << word;
}
