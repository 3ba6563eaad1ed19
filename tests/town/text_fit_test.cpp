// Word wrapping to a pixel width and shortening with "..", measured in the dialogue font.
#include "town/text_fit.h"

#include <functional>

#include "town_fixture.h"

namespace {

using TextFitTest = TownTest;

Texts Wrap(const std::string& text, int64_t width) {
  List<std::string> lines;
  WrapTextToWidth(text, width, town_values.text_font, lines);
  Texts out;
  for (lines.Reset(); std::string* line = lines.Next();) out.push_back(*line);
  return out;
}

TEST_F(TextFitTest, WrapsWordsToTheWidth) {
  struct Case {
    std::string text;
    std::function<int64_t()> width;
    Texts lines;
  };
  const std::vector<Case> cases = {
      {"", [] { return 1000; }, {}},
      {"one two three", [] { return 1000; }, {"one two three "}},
      // A line must stay below the width: one pixel more than "one two " keeps both words.
      {"one two three", [] { return Width("one two ") + 1; }, {"one two ", "three "}},
      {"one two three", [] { return Width("one two "); }, {"one ", "two ", "three "}},
      // A first word wider than the width alone leaves an empty line before it.
      {"extraordinarily short",
       [] { return Width("short ") + 1; },
       {"", "extraordinarily ", "short "}},
      {"short extraordinarily", [] { return Width("short ") + 1; }, {"short ", "extraordinarily "}},
      // Two blanks in a row end the text; a leading blank gives nothing at all.
      {"alpha  beta", [] { return 1000; }, {"alpha "}},
      {" alpha", [] { return 1000; }, {}},
  };
  for (const Case& c : cases) {
    const int64_t width = c.width();
    EXPECT_EQ(Wrap(c.text, width), c.lines) << '"' << c.text << "\" at " << width;
  }
}

TEST_F(TextFitTest, WrappingAppendsToTheLinesThereAre) {
  List<std::string> lines;
  lines.Append() = "kept";
  WrapTextToWidth("more", 1000, town_values.text_font, lines);
  EXPECT_EQ(Items(lines), (Texts{"kept", "more "}));
}

TEST_F(TextFitTest, ShortensWithTwoDotsOnlyWhatDoesNotFit) {
  draw_font(town_values.text_font);
  const std::string text = "Pump part";
  EXPECT_EQ(FitTextToWidth(text, Width(text)), text);
  EXPECT_EQ(FitTextToWidth(text, 1000), text);
  EXPECT_EQ(FitTextToWidth(text, Width("Pum..") + 1), "Pum..");
  // Below the width, not at it: exactly the width of "Pum.." keeps only "Pu".
  EXPECT_EQ(FitTextToWidth(text, Width("Pum..")), "Pu..");
  EXPECT_EQ(FitTextToWidth(text, 0), "..");
}

}  // namespace
