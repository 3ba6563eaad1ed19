// The glyph fonts and digit sprites of the bitmap text, rendered once at start.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct GlyphSprite {
  int64_t sprite;  // sprite of the character
  int64_t width;   // advance in pixels
};

struct GlyphTextState {
  // Key: one character; only lower-case letters, digits, the space and a few signs have glyphs.
  Map<GlyphSprite> GlyphFont1Sprites;
  Map<GlyphSprite> GlyphFont2Sprites;
  Map<GlyphSprite> GlyphFont3Sprites;
  Map<GlyphSprite> GlyphFont4Sprites;
  Map<int64_t> DigitSprites;  // "0" ... "9" -> sprite
};
// Owner: services/
inline GlyphTextState glyph_text;
