// Bitmap text: four glyph fonts and the digit sprites, rendered once at start (interface assets)
// and drawn character by character as tinted sprites, so that no frame draws text through fonts.
#pragma once

#include <cstdint>
#include <string>

#include "model/glyph_text.h"

// Transparency 0 ... 255; colour -1 is RGB(0,150,200). Upper-case letters use the lower-case
// glyphs; a character without a glyph draws nothing and does not advance. Fonts 2 to 4 draw
// nothing at all at y >= screen_height - 10.
void DrawGlyphText1(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour);
void DrawGlyphText2(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour);
void DrawGlyphText3(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour);
void DrawGlyphText4(int64_t x, int64_t y, const std::string& text, int64_t transparency,
                    int64_t colour);
// The number in decimal, 7 pixels per character; colour -1 is RGB(15,151,215). A minus sign has no
// sprite and only advances.
void DrawDigitSprites(int64_t number, int64_t x, int64_t y, int64_t transparency, int64_t colour);
