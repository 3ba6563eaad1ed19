// Text drawn in the fonts: any bytes choose a face, a size, a style, a place and a colour, and the
// rest is the text (UTF-8 or single bytes), measured and drawn into a sprite, clipped at its edges.
#include <cstdint>
#include <string>

#include "platform/draw2d.h"
#include "platform/screen.h"
#include "support/fuzz_folder.h"

namespace {

constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New", "Tahoma", ""};
constexpr int kSpriteWidth = 96, kSpriteHeight = 48;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Start();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const char* face = kFaces[data[0] % (sizeof kFaces / sizeof kFaces[0])];
  // Sizes from nothing (refused) to larger than the sprite.
  const int points = data[1] % 80;
  const int flags = data[2] & (kFontBold | kFontItalic);
  const int x = static_cast<int8_t>(data[3]) * 2, y = static_cast<int8_t>(data[4]);
  const int64_t colour = data[5] | data[6] << 8 | data[7] << 16;
  const std::string text(reinterpret_cast<const char*>(data + 8), size - 8);
  // The font of the last input is kept while the input asks for the same one: opening a face
  // costs far more than the drawing fuzzed here.
  static int last_font = -1, loaded = 0;
  const int font = (data[0] % (sizeof kFaces / sizeof kFaces[0])) << 16 | points << 8 | flags;
  if (font != last_font) {
    loaded = font_load(1, face, points, flags);
    if (loaded != (points > 0 ? 1 : 0)) __builtin_trap();  // every face opens at a positive size
    last_font = font;
  }
  sprite_create(1, kSpriteWidth, kSpriteHeight);
  draw_begin_sprite(1);
  if (loaded) draw_font(1);
  const int width = text_width(text);
  draw_text(x, y, text, colour);
  const PixelArea changed = draw_changed_area();
  draw_end();
  if (width < 0) __builtin_trap();
  // What the text changed lies within the sprite.
  const bool some = changed.x0 < changed.x1 && changed.y0 < changed.y1;
  if (some &&
      (changed.x0 < 0 || changed.y0 < 0 || changed.x1 > kSpriteWidth || changed.y1 > kSpriteHeight))
    __builtin_trap();
  return 0;
}
