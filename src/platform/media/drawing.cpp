/*
 * Draws filled boxes, outlines, text and images into one pixel target at a time, chosen by a
 * draw_begin call and kept in the shared g_draw state until draw_end or the next begin. Each fill
 * or blit clips its rectangle to the target through Visible, marks the target dirty and grows the
 * changed area, which draw_changed_area hands out and clears. Text goes through the current font
 * and is also recorded in g_draw.texts with the target it went to. Begin always calls draw_end
 * first, so a texture target is unlocked before another is chosen.
 */
#include "platform/media/drawing.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/engine/model.h"
#include "platform/media/fonts.h"
#include "platform/media/images.h"
#include "platform/media/sprites.h"

namespace {

DrawState g_draw;

int Begin(DrawTargetKind kind, int64_t number, PixelTarget* target) {
  // Ending first means a refused begin leaves no target, so later drawing does nothing instead of
  // writing into the previous target.
  draw_end();
  // A buffer that is not exactly width × height × 4 bytes is refused, so PixelAt stays inside it
  // for any clipped coordinate.
  if (!target || target->width <= 0 || target->height <= 0 ||
      target->rgba.size() != size_t(target->width) * size_t(target->height) * 4)
    return 0;
  g_draw.target_kind = kind;
  g_draw.target_number = number;
  g_draw.target = target;
  g_draw.font = kDefaultFont;
  g_draw.changed = {};
  return 1;
}

// The alpha byte of an RGBA pixel read as one word.
constexpr uint32_t kOpaque = std::endian::native == std::endian::little ? 0xFF000000u : 0xFFu;

uint8_t* PixelAt(PixelTarget& t, int x, int y) {
  return t.rgba.data() + (size_t(y) * size_t(t.width) + size_t(x)) * 4;
}

// The part of a rectangle inside the target, in 64 bits so that huge rectangles cannot wrap.
bool Visible(const PixelTarget& t, int64_t x, int64_t y, int64_t w, int64_t h, int& x0, int& y0,
             int& x1, int& y1) {
  // Example: x = -5, w = 10 on a 100-wide target gives x0 = 0, x1 = 5; a negative width counts as
  // 0, giving an empty rectangle.
  x0 = int(std::clamp<int64_t>(x, 0, t.width));
  y0 = int(std::clamp<int64_t>(y, 0, t.height));
  x1 = int(std::clamp<int64_t>(x + std::max<int64_t>(w, 0), 0, t.width));
  y1 = int(std::clamp<int64_t>(y + std::max<int64_t>(h, 0), 0, t.height));
  return x0 < x1 && y0 < y1;
}

void Fill(int64_t x, int64_t y, int64_t w, int64_t h, int64_t colour) {
  PixelTarget* t = g_draw.target;
  int x0, y0, x1, y1;
  if (!t || !Visible(*t, x, y, w, h, x0, y0, x1, y1)) return;
  // Red is the low byte: 0x0000FF fills pure red, and alpha is always 255.
  const uint8_t rgba[4] = {uint8_t(colour), uint8_t(colour >> 8), uint8_t(colour >> 16), 255};
  // The first row pixel by pixel, the others copied from it.
  uint8_t* first = PixelAt(*t, x0, y0);
  for (int px = x0; px < x1; ++px) std::copy(rgba, rgba + 4, first + size_t(px - x0) * 4);
  const size_t row_bytes = size_t(x1 - x0) * 4;
  for (int py = y0 + 1; py < y1; ++py) std::memcpy(PixelAt(*t, x0, py), first, row_bytes);
  t->dirty = true;
  g_draw.changed = Union(g_draw.changed, {x0, y0, x1, y1});
}

// The selected font, or the default font when the selected one has been freed.
FontFace* CurrentFont() {
  FontFace* font = FontFind(g_draw.font);
  return font ? font : FontFind(kDefaultFont);
}

void Blit(int64_t image, int x, int y, int width, int height) {
  PixelTarget* t = g_draw.target;
  const ImageRecord* found = image_find(image);
  int x0, y0, x1, y1;
  if (!t || !found || !Visible(*t, x, y, width, height, x0, y0, x1, y1)) return;
  // Drawing an image into itself reads from a copy.
  const PixelTarget copy = &found->pixels == t ? found->pixels : PixelTarget();
  const PixelTarget& src = &found->pixels == t ? copy : found->pixels;
  // A same-size draw copies pixels directly with no filtering.
  const bool same_size = width == src.width && height == src.height;
  if (same_size) {
    // Row by row, whole pixels at a time: a screen-sized picture is drawn on every loading screen.
    for (int py = y0; py < y1; ++py) {
      const uint8_t* from =
          src.rgba.data() + (size_t(py - y) * size_t(src.width) + size_t(x0 - x)) * 4;
      uint8_t* to = PixelAt(*t, x0, py);
      for (int n = 0; n < x1 - x0; ++n) {
        uint32_t pixel;
        std::memcpy(&pixel, from + size_t(n) * 4, 4);
        // Forces alpha to 255 whatever the source holds; there is no blending, as in the scaled
        // path below.
        pixel |= kOpaque;
        std::memcpy(to + size_t(n) * 4, &pixel, 4);
      }
    }
    t->dirty = true;
    g_draw.changed = Union(g_draw.changed, {x0, y0, x1, y1});
    return;
  }
  // Source pixels per target pixel: a 200-wide image drawn 100 wide gives sx = 2, so target column
  // 0 samples at x = 0.5, between source columns 0 and 1.
  const float sx = float(src.width) / float(width), sy = float(src.height) / float(height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      uint8_t* dst = PixelAt(*t, px, py);
      // Offsets from the unclipped origin, so a rectangle clipped on the left still reads the
      // matching source pixels.
      const int u = px - x, v = py - y;
      SampleBilinear(src, (u + 0.5f) * sx - 0.5f, (v + 0.5f) * sy - 0.5f, dst);
      dst[3] = 255;
    }
  }
  t->dirty = true;
  g_draw.changed = Union(g_draw.changed, {x0, y0, x1, y1});
}

}  // namespace

DrawState& draw_state() { return g_draw; }

void drawing_release() { g_draw = DrawState(); }

int draw_begin_sprite(int64_t n) {
  SpriteRecord* s = sprite_find(n);
  return Begin(DrawTargetKind::kSprite, n, s ? &s->pixels : nullptr);
}

int draw_begin_image(int64_t n) {
  ImageRecord* image = image_find(n);
  return Begin(DrawTargetKind::kImage, n, image ? &image->pixels : nullptr);
}

int draw_begin_target(PixelTarget* target, int64_t texture) {
  return Begin(DrawTargetKind::kTexture, texture, target);
}

void draw_end() {
  // The engine's texture lock is released whenever a texture target is left.
  if (g_draw.target_kind == DrawTargetKind::kTexture) kengine::unlock_texture();
  g_draw.target = nullptr;
  g_draw.target_kind = DrawTargetKind::kNone;
  g_draw.target_number = 0;
}

void draw_forget_target(const PixelTarget* target) {
  if (target && g_draw.target == target) draw_end();
}

void draw_box(int x, int y, int width, int height, int64_t colour) {
  Fill(x, y, width, height, colour);
}

void draw_box_outline(int x, int y, int width, int height, int64_t colour) {
  if (width <= 0 || height <= 0) return;
  // Computed in 64 bits so that x + width - 1 cannot overflow int.
  const int64_t right = int64_t(x) + width - 1, bottom = int64_t(y) + height - 1;
  // Four one-pixel strips; corners are written twice with the same colour.
  Fill(x, y, width, 1, colour);
  Fill(x, bottom, width, 1, colour);
  Fill(x, y, 1, height, colour);
  Fill(right, y, 1, height, colour);
}

void draw_font(int64_t font) {
  // An unknown font number is ignored and the previous selection kept.
  if (FontFind(font)) g_draw.font = font;
}

void draw_text(int x, int y, const std::string& text, int64_t colour) {
  if (!g_draw.target) return;
  // Only the low 24 bits reach the font.
  const uint32_t rgb = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  if (FontFace* font = CurrentFont())
    g_draw.changed = Union(g_draw.changed, FontDrawText(*font, *g_draw.target, x, y, text, rgb));
  // Recorded even when no font could draw, with the selected number rather than the fallback.
  g_draw.texts.push_back({g_draw.target_kind, g_draw.target_number, x, y, text, rgb, g_draw.font});
}

PixelArea draw_changed_area() {
  // Reset on read, so each call reports only what changed since the last one.
  const PixelArea changed = g_draw.changed;
  g_draw.changed = {};
  return changed;
}

int text_width(const std::string& text) {
  FontFace* font = CurrentFont();
  return font ? FontTextWidth(*font, text) : 0;
}

void draw_image(int64_t image, int x, int y) {
  const ImageRecord* found = image_find(image);
  // Drawn at its own size, which takes Blit's unscaled path.
  if (found) Blit(image, x, y, found->pixels.width, found->pixels.height);
}

void draw_image_scaled(int64_t image, int x, int y, int width, int height) {
  // Zero or negative sizes are skipped, which also keeps Blit's scale divisions off zero.
  if (width > 0 && height > 0) Blit(image, x, y, width, height);
}
