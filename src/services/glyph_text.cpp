/*
 * Draws text from per-character glyph sprite maps and numbers from the digit sprite map, each
 * character as one tinted sprite placed after the previous one; the four font entry points differ
 * only in which map they use and in the bottom cut-off of fonts 2 to 4.
 */
#include "services/glyph_text.h"

#include <charconv>
#include <string_view>

#include "core/colour.h"
#include "model/settings.h"
#include "platform/screen.h"

namespace {

constexpr int64_t kGlyphColour = PackColour(0, 150, 200);
constexpr int64_t kDigitColour = PackColour(15, 151, 215);
constexpr int64_t kDigitAdvance = 7;
constexpr int64_t kBottomMargin = 10;  // fonts 2 to 4 draw nothing this close to the bottom

// ASCII-only lowering: glyphs are looked up by their lower-case key.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

void DrawGlyphs(Map<GlyphSprite>& font, int64_t x, int64_t y, const std::string& text,
                int64_t transparency, int64_t colour) {
  if (colour == -1) colour = kGlyphColour;
  int64_t advance = 0;
  for (char c : text) {
    char lower = Lower(c);
    const GlyphSprite* glyph = font.Find(std::string_view(&lower, 1));
    if (!glyph) continue;
    sprite_draw_tinted(glyph->sprite, static_cast<int>(x + advance), static_cast<int>(y),
                       static_cast<int>(transparency), colour);
    // The advance is the width stored with the glyph, so a character without a glyph leaves no
    // gap.
    advance += glyph->width;
  }
}

// Example: on a 768-pixel screen, any y of 758 or more counts as near the bottom.
bool NearBottom(int64_t y) { return y >= settings.screen_height - kBottomMargin; }

}  // namespace

void DrawGlyphText1(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour) {
  DrawGlyphs(glyph_text.GlyphFont1Sprites, x, y, text, transparency, colour);
}

void DrawGlyphText2(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour) {
  if (!NearBottom(y)) DrawGlyphs(glyph_text.GlyphFont2Sprites, x, y, text, transparency, colour);
}

void DrawGlyphText3(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour) {
  if (!NearBottom(y)) DrawGlyphs(glyph_text.GlyphFont3Sprites, x, y, text, transparency, colour);
}

void DrawGlyphText4(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour) {
  if (!NearBottom(y)) DrawGlyphs(glyph_text.GlyphFont4Sprites, x, y, text, transparency, colour);
}

void DrawDigitSprites(int64_t number, int64_t x, int64_t y, int64_t transparency, int64_t colour) {
  if (colour == -1) colour = kDigitColour;
  char digits[24];
  // to_chars writes no terminator, so end.ptr marks where the characters stop; 24 characters hold
  // any int64_t with its sign.
  std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  // x moves on for every character, including one without a sprite such as '-'.
  for (const char* c = digits; c != end.ptr; ++c, x += kDigitAdvance) {
    const int64_t* sprite = glyph_text.DigitSprites.Find(std::string_view(c, 1));
    if (sprite)
      sprite_draw_tinted(*sprite, static_cast<int>(x), static_cast<int>(y),
                         static_cast<int>(transparency), colour);
  }
}
