/*
 * Exercises the definition reader one layer at a time: line splitting under a LineRule, block
 * reading under a BlockRule, opening files, the value converters, and a KeyRow table that maps
 * keys onto struct members. Each case writes a small file into the fixture's working folder and
 * opens it with OpenDefinitionFile. It then pulls lines with NextDefinitionLine into the shared
 * data_file.line_key and line_value. CloseDefinitionFile must be called before the next case
 * rewrites the same file. The Sample struct and its table serve the last three tests through
 * ReadSample.
 */
#include "defs/definition_reader.h"

#include <functional>
#include <limits>

#include "core/vec3.h"
#include "support/game_test.h"

namespace {

using DefinitionsTest = GameTest;

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST_F(DefinitionsTest, LinesAreCleanedAndSplitByTheFileRule) {
  // As the cases show, the first flag after the whitespace mode lower-cases the key. The second
  // lower-cases the value. The third lets the value run to the end of the line rather than stop at
  // a second "=".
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
    // Each line gets a CR LF ending, and the expected values hold no CR, so the reader drops it.
    WriteFile("f.dat", std::string(c.line) + "\r\n");
    ASSERT_TRUE(OpenDefinitionFile("f.dat"));
    ASSERT_TRUE(NextDefinitionLine(c.rule)) << c.line;
    EXPECT_EQ(data_file.line_key, c.key) << c.line;
    EXPECT_EQ(data_file.line_value, c.value) << c.line;
    // Exactly one line is returned per case, so the trailing line ending yields no further line.
    EXPECT_FALSE(NextDefinitionLine(c.rule));
    CloseDefinitionFile();
  }
}

// ReadDefinitionBlock calls the handler once for each key line. It returns true only when the end
// test matched. At the end of the file or at the line limit it returns false, and the rest of the
// file is left to the outer reader.
TEST_F(DefinitionsTest, BlocksEndAtTheirTestTheLineLimitOrTheEndOfTheFile) {
  const LineRule lines{Whitespace::kBlanksAndTabs, true};
  // kEndLine needs the whole line to be the end word, so "end_b=1" is an ordinary key line and is
  // handed on. kEndKey matches on the key alone, whatever its value. Upper-case END_B and End_B
  // still match because this line rule lower-cases keys.
  const BlockRule end_line{lines, EndTest::kEndLine, "end_b"};
  const BlockRule end_key{lines, EndTest::kEndKey, "end_b"};
  // With a limit of 3, the block here hands on a, b and c, passes over the comment, and returns
  // false. The lines d and end_b then reach the outer loop as plain keys.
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
    // The handler takes no arguments; it reads the current line from data_file.
    bool ended = ReadDefinitionBlock(c.block, [&] { handled.push_back(data_file.line_key); });
    Texts after;
    while (NextDefinitionLine(lines)) after.push_back(data_file.line_key);
    CloseDefinitionFile();
    EXPECT_EQ(handled, c.handled) << c.name;
    EXPECT_EQ(ended, c.ended) << c.name;
    EXPECT_EQ(after, c.after) << c.name;
  }
}

// A name with backslashes finds the file written under its "/" path. An empty file is refused just
// like a missing one, and each refusal logs one line naming the path as it was given.
TEST_F(DefinitionsTest, MissingOrEmptyFileIsRefusedWithTheWarning) {
  WriteFile("data/empty.dat", "");
  EXPECT_FALSE(OpenDefinitionFile("data\\empty.dat"));
  EXPECT_FALSE(OpenDefinitionFile("data\\missing.dat"));
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Can't open file data\\empty.dat ! (string num 0) ",
                                 "! ! Can't open file data\\missing.dat ! (string num 0) "}));
}

// ValueInteger cuts toward zero (2.7 gives 2) and reads text as 0. The byte forms keep the low 8
// bits as a signed value: 130 gives 130 - 256 = -126, and 256 gives 0. The clamped and nearest
// forms round half to even (2.5 and 1.5 give 2, -2.5 gives -2). They send NaN to a range's upper
// bound, or to 0 when there is no range. Infinities and huge values saturate at the int64_t
// limits.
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
  // ValueColour packs red, green and blue into one byte each, so blue 255 gives 255 * 65536 =
  // 16711680. Alpha adds a fourth byte only when the second argument is true. Missing fields count
  // as 0, and a sum beyond int64_t saturates.
  for (const IntegerCase& c : integers) EXPECT_EQ(c.got, c.want) << c.what;

  List<std::string> list;
  list.Append() = "first";
  list.First();  // appending goes to the end whatever the current element
  // Empty fields are kept as empty items, and an empty text still appends one empty item.
  AppendFields(list, "a,,b");
  AppendFields(list, "");
  EXPECT_EQ(Items(list), (Texts{"first", "a", "", "b", ""}));

  Vec3 floats{9, 9, 9};
  // Every slot is overwritten: x reads 0 and the missing third field sets 0, so none of the
  // earlier 9s survive.
  FloatFields("1.5,x", floats);
  EXPECT_EQ(floats, (Vec3{1.5f, 0, 0}));
  // The last argument is the first field to read. Fields 2 and 3 (12.7 cut to 12, then 3) fill the
  // first two slots, and the third slot gets 0.
  IntegerFloatFields("7,12.7,3", floats, 2);
  EXPECT_EQ(floats, (Vec3{12, 3, 0}));
}

// A record with a field of every type a key table fills, and a row of every kind.
struct Sample {
  // Every field starts at -1 or "unset", so a field no line touched is told apart from one set to
  // 0.
  int64_t integer = -1, clamped = -1, nearest = -1, colour = -1, colour_alpha = -1;
  float real = -1, clamped_real = -1, scaled = -1, clamped_scaled = -1, whole = -1;
  int8_t byte = -1, clamped_byte = -1, yes = -1;
  std::string text = "unset";
  std::array<float, 2> pair{-1, -1};
  Vec3 triple{-1, -1, -1};
  std::array<float, 4> quad{-1, -1, -1, -1};
  std::array<float, 5> five{-1, -1, -1, -1, -1};
  Vec3 scaled_triple{-1, -1, -1};
  std::array<float, 2> whole_pair{-1, -1};
  std::array<int64_t, 2> integer_pair{-1, -1}, nearest_pair{-1, -1};
  int64_t blend = -1;
  int8_t blend_byte = -1;
};

// Each row names a key, the member it fills and the kind of conversion. A further brace pair,
// where given, is the range the value is clamped to. One kind serves members of several types:
// kInteger fills a float member with a whole number, and kFloats fills arrays of 2, 4 or 5
// elements as well as a Vec3.
constexpr KeyRow<Sample> kSampleKeys[] = {
    {"integer", &Sample::integer, KeyKind::kInteger},
    {"clamped", &Sample::clamped, KeyKind::kInteger, {0, 3}},
    {"nearest", &Sample::nearest, KeyKind::kNearest},
    {"colour", &Sample::colour, KeyKind::kColour},
    {"colour_alpha", &Sample::colour_alpha, KeyKind::kColourAlpha},
    {"real", &Sample::real, KeyKind::kFloat},
    {"clamped_real", &Sample::clamped_real, KeyKind::kFloat, {0.1f, 10}},
    {"scaled", &Sample::scaled, KeyKind::kScaledFloat},
    {"clamped_scaled", &Sample::clamped_scaled, KeyKind::kScaledFloat, {0, 100}},
    {"whole", &Sample::whole, KeyKind::kInteger},
    {"byte", &Sample::byte, KeyKind::kByte},
    {"clamped_byte", &Sample::clamped_byte, KeyKind::kByte, {-1, 1}},
    {"yes", &Sample::yes, KeyKind::kYesFlag},
    {"text", &Sample::text, KeyKind::kText},
    {"pair", &Sample::pair, KeyKind::kFloats},
    {"triple", &Sample::triple, KeyKind::kFloats},
    {"quad", &Sample::quad, KeyKind::kFloats},
    {"five", &Sample::five, KeyKind::kFloats},
    {"scaled_triple", &Sample::scaled_triple, KeyKind::kScaledFloats},
    {"whole_pair", &Sample::whole_pair, KeyKind::kIntegerFloats},
    {"integer_pair", &Sample::integer_pair, KeyKind::kIntegers},
    {"nearest_pair", &Sample::nearest_pair, KeyKind::kNearests},
    {"blend", &Sample::blend, KeyKind::kBlendWord},
    {"blend_byte", &Sample::blend_byte, KeyKind::kBlendWord},
};

// Every line of the file through the table; the keys it does not hold, in order.
Texts ReadSample(Sample& sample) {
  Texts others;
  EXPECT_TRUE(OpenDefinitionFile("sample.dat"));
  // Only TABs are removed and keys keep their case, so blanks and capitals decide whether the
  // table holds a key.
  while (NextDefinitionLine(LineRule{Whitespace::kTabs}))
    if (!ApplyKeyTable(kSampleKeys, sample, data_file.line_key, data_file.line_value))
      others.push_back(data_file.line_key);
  CloseDefinitionFile();
  return others;
}

TEST_F(DefinitionsTest, KeyTableSetsEachRowByItsKindAndHandsOnOtherKeys) {
  WriteFile("sample.dat",
            "integer=2.7\n"
            "nearest=4.5\n"
            "colour=255,128,0,9\n"
            "colour_alpha=1,2,3,4\n"
            "real=1.25x\n"
            "\tscaled\t=0.25\n"  // TABs go, so the key is found
            "whole=7.9\n"
            "byte=257\n"
            "yes=YeS\n"
            "text=A b=c\n"  // field 2: the text up to a second "="
            "pair=1.5,2,3\n"
            "triple=1,x\n"
            "quad=1,2,3,4\n"
            "five=1,2,3,4,5\n"
            "scaled_triple=1,0.5,x\n"
            "whole_pair=12.7,-3.9\n"
            "integer_pair=16,12.9\n"
            "nearest_pair=2.5,3.5\n"
            "blend=alpha\n"
            "blend_byte=add\n"
            "Integer=9\n"  // keys are compared exactly
            "real =9\n"    // a blank before "=" is part of the key
            "gun=a,1\n"
            "clamped\n");  // a key without "=": a value of 0
  Sample sample;
  EXPECT_EQ(ReadSample(sample), (Texts{"Integer", "real ", "gun"}));
  EXPECT_EQ(sample.integer, 2);
  // The line without "=" reads as 0, which lies inside the row's range of 0 to 3.
  EXPECT_EQ(sample.clamped, 0);
  EXPECT_EQ(sample.nearest, 4);
  // The fourth field, 9, is dropped because colour is kColour: 255 + 128 * 256 = 33023.
  EXPECT_EQ(sample.colour, 255 + 128 * 256);
  EXPECT_EQ(sample.colour_alpha, 1 + 2 * 256 + 3 * 65536 + 4 * 16777216);
  // A number followed by text is read as its leading number.
  EXPECT_EQ(sample.real, 1.25f);
  EXPECT_EQ(sample.clamped_real, -1);  // no line: untouched
  EXPECT_EQ(sample.scaled, 2.5f);      // times the world scale, 10
  // kInteger on a float member stores 7.9 cut to 7.
  EXPECT_EQ(sample.whole, 7.0f);
  // 257 keeps its low 8 bits: 257 - 256 = 1.
  EXPECT_EQ(sample.byte, 1);
  EXPECT_EQ(sample.clamped_byte, -1);
  // The word yes is matched without regard to case.
  EXPECT_EQ(sample.yes, 1);
  EXPECT_EQ(sample.text, "A b");
  // The third field has no slot in a two-element array and is dropped.
  EXPECT_EQ(sample.pair, (std::array<float, 2>{1.5f, 2}));
  // x reads 0, and the missing third field sets 0.
  EXPECT_EQ(sample.triple, (Vec3{1, 0, 0}));
  EXPECT_EQ(sample.quad, (std::array<float, 4>{1, 2, 3, 4}));
  EXPECT_EQ(sample.five, (std::array<float, 5>{1, 2, 3, 4, 5}));
  // Each field is multiplied by the world scale of 10: 1 and 0.5 give 10 and 5, and x gives 0.
  EXPECT_EQ(sample.scaled_triple, (Vec3{10, 5, 0}));
  EXPECT_EQ(sample.whole_pair, (std::array<float, 2>{12, -3}));  // a fraction cut off
  EXPECT_EQ(sample.integer_pair, (std::array<int64_t, 2>{16, 12}));
  EXPECT_EQ(sample.nearest_pair, (std::array<int64_t, 2>{2, 4}));  // halves to even
  // alpha gives 3 and add gives 1, for the int64_t and the int8_t field alike.
  EXPECT_EQ(sample.blend, 3);
  EXPECT_EQ(sample.blend_byte, 1);
}

// The blend words are compared exactly; another word, or one in capitals, leaves the field.
TEST_F(DefinitionsTest, KeyTableBlendWordLeavesTheFieldForAnyOtherWord) {
  WriteFile("sample.dat", "blend=add\nblend=Alpha\nblend_byte=alpha\nblend_byte=none\n");
  Sample sample;
  // Every line here is a known key, so none is handed back. The second line of each pair holds a
  // word outside the set, or one in capitals, and leaves the value set by the first line.
  EXPECT_EQ(ReadSample(sample), Texts{});
  EXPECT_EQ(sample.blend, 1);
  EXPECT_EQ(sample.blend_byte, 3);
}

// Range is applied before scale: clamped_scaled=200 is clamped to 100 and then multiplied by 10,
// giving 1000. For clamped_real, x reads 0 and rises to the lower bound of 0.1. A byte with a
// range is clamped (-7 to -1, 300 to 1) instead of wrapped, while byte without a range wraps -129
// to 127. "yes " fails because kTabs keeps the blank.
TEST_F(DefinitionsTest, KeyTableClampsToTheRangeOfTheRow) {
  struct Case {
    const char* line;
    std::function<void(const Sample&)> check;
  } cases[] = {
      {"clamped=2.5", [](const Sample& s) { EXPECT_EQ(s.clamped, 2); }},  // halves to even
      {"clamped=1.5", [](const Sample& s) { EXPECT_EQ(s.clamped, 2); }},
      {"clamped=7", [](const Sample& s) { EXPECT_EQ(s.clamped, 3); }},
      {"clamped=-4", [](const Sample& s) { EXPECT_EQ(s.clamped, 0); }},
      {"clamped=NaN", [](const Sample& s) { EXPECT_EQ(s.clamped, 3); }},
      {"clamped_real=0", [](const Sample& s) { EXPECT_EQ(s.clamped_real, 0.1f); }},
      {"clamped_real=50", [](const Sample& s) { EXPECT_EQ(s.clamped_real, 10.0f); }},
      {"clamped_real=2.25", [](const Sample& s) { EXPECT_EQ(s.clamped_real, 2.25f); }},
      {"clamped_real=x", [](const Sample& s) { EXPECT_EQ(s.clamped_real, 0.1f); }},
      {"clamped_scaled=200", [](const Sample& s) { EXPECT_EQ(s.clamped_scaled, 1000.0f); }},
      {"clamped_scaled=-1", [](const Sample& s) { EXPECT_EQ(s.clamped_scaled, 0.0f); }},
      {"clamped_byte=-7", [](const Sample& s) { EXPECT_EQ(s.clamped_byte, -1); }},
      {"clamped_byte=0.5", [](const Sample& s) { EXPECT_EQ(s.clamped_byte, 0); }},
      {"clamped_byte=300", [](const Sample& s) { EXPECT_EQ(s.clamped_byte, 1); }},
      {"byte=-129", [](const Sample& s) { EXPECT_EQ(s.byte, 127); }},  // no range: low 8 bits
      {"yes=no", [](const Sample& s) { EXPECT_EQ(s.yes, 0); }},
      {"yes=yes ", [](const Sample& s) { EXPECT_EQ(s.yes, 0); }},
  };
  for (const Case& c : cases) {
    // A fresh Sample for each case keeps earlier values from leaking into the next check.
    WriteFile("sample.dat", std::string(c.line) + "\n");
    Sample sample;
    EXPECT_EQ(ReadSample(sample), Texts{}) << c.line;
    // The trace is set after the ReadSample check, which already names its line, so it labels only
    // the lambda's checks.
    SCOPED_TRACE(c.line);
    c.check(sample);
  }
}

}  // namespace
