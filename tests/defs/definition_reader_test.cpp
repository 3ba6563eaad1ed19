#include "defs/definition_reader.h"

#include <limits>

#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST_F(DefinitionsTest, LinesAreCleanedAndSplitByTheFileRule) {
  const LineRule blanks{Whitespace::kBlanksAndTabs};
  const LineRule tabs_lower{Whitespace::kTabs, true};
  const LineRule keep{Whitespace::kKeep};
  const LineRule lower_both{Whitespace::kTabs, true, true};
  const LineRule to_end{Whitespace::kTabs, false, false, true};
  struct Case {
    LineRule rule;
    const char* line;
    const char* key;
    const char* value;
  } cases[] = {
      {blanks, " a = b c ", "a", "bc"},
      {tabs_lower, "\tKey\t=Va l", "key", "Va l"},
      {tabs_lower, "a = b", "a ", " b"},  // blanks kept: the key ends in a blank
      {keep, "\tk=v", "\tk", "v"},
      {blanks, "k=v=w", "k", "v"},  // field 2 ends at the second "="
      {to_end, "k=v=w", "k", "v=w"},
      {blanks, "novalue", "novalue", ""},
      {blanks, "=v", "", "v"},
      {lower_both, "Sound=Boom_A", "sound", "boom_a"},
  };
  for (const Case& c : cases) {
    WriteFile("f.dat", std::string(c.line) + "\r\n");
    ASSERT_TRUE(OpenDefinitionFile("f.dat"));
    ASSERT_TRUE(NextDefinitionLine(c.rule)) << c.line;
    EXPECT_EQ(data_file.line_key, c.key) << c.line;
    EXPECT_EQ(data_file.line_value, c.value) << c.line;
    EXPECT_FALSE(NextDefinitionLine(c.rule));
    CloseDefinitionFile();
  }
}

TEST_F(DefinitionsTest, BlocksEndAtTheirTestTheLineLimitOrTheEndOfTheFile) {
  const LineRule lines{Whitespace::kBlanksAndTabs, true};
  const BlockRule end_line{lines, EndTest::kEndLine, "end_b"};
  const BlockRule end_key{lines, EndTest::kEndKey, "end_b"};
  const BlockRule limited{lines, EndTest::kEndKey, "end_b", 3};
  struct Case {
    const char* name;
    BlockRule block;
    const char* text;  // the block's lines, then what the outer reader sees
    Texts handled;
    bool ended;
    Texts after;
  } cases[] = {
      {"end line, comments and empty lines inside",
       end_line,
       "k=1\n\n;x\n\nEND_B\nouter=1\n",
       {"k"},
       true,
       {"outer"}},
      {"an end line takes no value", end_line, "k=1\nend_b=1\nend_b\n", {"k", "end_b"}, true, {}},
      {"an end key takes any value",
       end_key,
       "k=1\nEnd_B=whatever\nouter\n",
       {"k"},
       true,
       {"outer"}},
      {"open at the end of the file", end_key, "k=1\nk2=2", {"k", "k2"}, false, {}},
      {"open, the file ending in empty lines", end_line, "k=1\n\n\n", {"k"}, false, {}},
      {"line limit counts skipped lines",
       limited,
       "a\n;\nb\nc\nd\nend_b\n",
       {"a", "b", "c"},
       false,
       {"d", "end_b"}},
  };
  for (const Case& c : cases) {
    WriteFile("f.dat", c.text);
    ASSERT_TRUE(OpenDefinitionFile("f.dat"));
    Texts handled;
    bool ended = ReadDefinitionBlock(c.block, [&] { handled.push_back(data_file.line_key); });
    Texts after;
    while (NextDefinitionLine(lines)) after.push_back(data_file.line_key);
    CloseDefinitionFile();
    EXPECT_EQ(handled, c.handled) << c.name;
    EXPECT_EQ(ended, c.ended) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
  }
}

TEST_F(DefinitionsTest, MissingOrEmptyFileIsRefusedWithTheWarning) {
  WriteFile("data/empty.dat", "");
  EXPECT_FALSE(OpenDefinitionFile("data\\empty.dat"));
  EXPECT_FALSE(OpenDefinitionFile("data\\missing.dat"));
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Can't open file data\\empty.dat ! (string num 0) ",
                                 "! ! Can't open file data\\missing.dat ! (string num 0) "}));
}

TEST_F(DefinitionsTest, ValueFormsRoundClampAndSaturate) {
  struct IntegerCase {
    const char* what;
    int64_t got;
    int64_t want;
  } integers[] = {
      {"integer cuts the fraction", ValueInteger("2.7"), 2},
      {"integer of no digits", ValueInteger("x"), 0},
      {"byte keeps the low 8 bits", ToByte(255), -1},
      {"byte of 256", ValueByte("256"), 0},
      {"byte of 130", ValueByte("130"), -126},
      {"clamped 2.5", ValueClampedInteger("2.5", 0, 3), 2},
      {"clamped 1.5", ValueClampedInteger("1.5", 0, 3), 2},
      {"clamped 7", ValueClampedInteger("7", 0, 3), 3},
      {"clamped NaN", ValueClampedInteger("NaN", -1, 1), 1},
      {"clamped -Infinity", ValueClampedInteger("-Infinity", -1, 1), -1},
      {"nearest 4.5", ValueNearest("4.5"), 4},
      {"nearest -2.5", ValueNearest("-2.5"), -2},
      {"nearest NaN", ValueNearest("nan"), 0},
      {"nearest huge", ValueNearest("1000000000000000000000000000000"), kMax},
      {"nearest -Infinity", ValueNearest("-Infinity"), kMin},
      {"colour red", ValueColour("255,0,0"), 255},
      {"colour blue", ValueColour("0,0,255"), 16711680},
      {"colour with alpha", ValueColour("1,2,3,4", true), 1 + 2 * 256 + 3 * 65536 + 4 * 16777216},
      {"colour ignores alpha unless asked", ValueColour("1,2,3,4"), 1 + 2 * 256 + 3 * 65536},
      {"colour of missing fields", ValueColour("7"), 7},
      {"colour saturates", ValueColour("1,1,99999999999999999999"), kMax},
      {"colour saturates below", ValueColour("0,0,-99999999999999999999"), kMin},
  };
  for (const IntegerCase& c : integers) EXPECT_EQ(c.got, c.want) << c.what;

  List<std::string> list;
  list.Append() = "first";
  list.First();  // appending goes to the end whatever the current element
  AppendFields(list, "a,,b");
  AppendFields(list, "");
  EXPECT_EQ(Items(list), (Texts{"first", "a", "", "b", ""}));

  std::array<float, 3> floats{9, 9, 9};
  FloatFields("1.5,x", floats);
  EXPECT_EQ(floats, (std::array<float, 3>{1.5f, 0, 0}));
  IntegerFloatFields("7,12.7,3", floats, 2);
  EXPECT_EQ(floats, (std::array<float, 3>{12, 3, 0}));
}

}  // namespace
