// Fonts: FreeType faces at a size, numbered by the game, plus the default font that every
// drawing begins with. Text is UTF-8 when it is valid UTF-8, otherwise one character per byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw2d.h"

struct FontFace;  // the FreeType face behind a font, in fonts.cpp

struct FontInfo {
  std::string file;  // the font file used
  int size = 0;      // points at 96 dpi
  int flags = 0;     // kFontBold | kFontItalic
  int ascent = 0;    // pixels from the top of the text cell to the baseline
  int height = 0;    // pixels of the text cell
};

// The default font selected at each drawing begin: regular Liberation Sans ("Arial") 12.
constexpr int kDefaultFontSize = 12;
constexpr int64_t kDefaultFont = -1;

// The file for a face and style: the face-to-family table of font_load.
std::string FontFileFor(const std::string& face, int flags);
// The face of a loaded font, or of the default font for kDefaultFont; nullptr when none.
FontFace* FontFind(int64_t font);
FontInfo FontDescribe(const FontFace& face);
int FontTextWidth(FontFace& face, const std::string& text);
// Draws text with its cell's top-left at (x, y), anti-aliased over what is there. Gives the
// rectangle of the pixels it changed.
PixelArea FontDrawText(FontFace& face, PixelTarget& target, int x, int y, const std::string& text,
                       uint32_t rgb);
void fonts_release();
// Joins the worker opening fonts ahead and closes the faces no load took.
void fonts_ahead_finish();
