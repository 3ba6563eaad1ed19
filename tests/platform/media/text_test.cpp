#include <algorithm>

#include "media_fixture.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace {

// Bounds of the pixels that are not black.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink FindInk(const PixelTarget& t) {
  Ink ink;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const uint8_t* p = t.rgba.data() + (size_t(y) * t.width + x) * 4;
      if (p[0] | p[1] | p[2]) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  return ink;
}

std::vector<int> Pixel(const PixelTarget& t, int x, int y) {
  const uint8_t* p = t.rgba.data() + (size_t(y) * t.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

}  // namespace

using Text = MediaTest;

TEST_F(Text, MeasuredWidthMatchesThePixelsDrawn) {
  ASSERT_EQ(font_load(2, "Arial", 16, kFontBold), 1);
  const FontInfo info = FontDescribe(*FontFind(2));
  EXPECT_NE(info.file.find("LiberationSans-Bold.ttf"), std::string::npos);

  ASSERT_EQ(sprite_create(1, 300, 40), 1);
  ASSERT_EQ(draw_begin_sprite(1), 1);
  draw_font(2);
  const int width = text_width("HIHI");
  draw_text(10, 5, "HIHI", 0xFFFFFF);
  draw_end();
  // H and I stand almost flush with their cells: the ink spans the measured width.
  const Ink ink = FindInk(sprite_find(1)->pixels);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.left, 12);
  EXPECT_LE(ink.right + 1, 10 + width);
  EXPECT_GE(ink.right + 1, 10 + width - 3);
  // y is the top of the text cell: capitals stand on the baseline, the ascent below it.
  EXPECT_NEAR(ink.bottom + 1, 5 + info.ascent, 1);
  EXPECT_GT(ink.top, 5);

  // Widths add up, so text can be set piece by piece: two halves drawn side by side by their
  // measured widths give the very pixels of the whole.
  EXPECT_EQ(text_width("HI") * 2, width);
  EXPECT_EQ(text_width("ab") + text_width("cd"), text_width("abcd"));
  EXPECT_EQ(text_width(""), 0);
  ASSERT_EQ(sprite_create(3, 300, 40), 1);
  draw_begin_sprite(3);
  draw_font(2);
  draw_text(10, 5, "HI", 0xFFFFFF);
  draw_text(10 + text_width("HI"), 5, "HI", 0xFFFFFF);
  draw_end();
  EXPECT_EQ(sprite_find(3)->pixels.rgba, sprite_find(1)->pixels.rgba);
}

TEST_F(Text, FacesSizesAndStyles) {
  struct Case {
    std::string face;
    int flags;
    std::string file;
  } cases[] = {
      {"Arial", 0, "LiberationSans-Regular.ttf"},
      {"arial", kFontBold | kFontItalic, "LiberationSans-BoldItalic.ttf"},
      {"Times New Roman", kFontItalic, "LiberationSerif-Italic.ttf"},
      {"Courier New", kFontBold, "LiberationMono-Bold.ttf"},
      {"Comic Something", 0, "LiberationSans-Regular.ttf"},
  };
  for (const Case& c : cases) {
    const std::string file = FontFileFor(c.face, c.flags);
    EXPECT_EQ(file.substr(file.rfind('/') + 1), c.file) << c.face;
  }

  ASSERT_EQ(font_load(1, "Arial", 11, 0), 1);
  ASSERT_EQ(font_load(2, "Arial", 11, kFontBold), 1);
  ASSERT_EQ(font_load(3, "Arial", 22, 0), 1);
  ASSERT_EQ(font_load(4, "Courier New", 11, 0), 1);
  auto width = [](int64_t font, const std::string& text) {
    draw_font(font);
    return text_width(text);
  };
  const std::string sample = "Droid battle 42";
  EXPECT_GT(width(2, sample), width(1, sample));
  EXPECT_GT(width(3, sample), width(1, sample) * 3 / 2);
  EXPECT_EQ(width(4, "iiii"), width(4, "MMMM"));  // monospaced
  EXPECT_NE(width(1, "iiii"), width(1, "MMMM"));

  // A freed font falls back to the default font; selecting a missing one changes nothing.
  draw_font(3);
  font_free(3);
  EXPECT_EQ(text_width(sample), width(-1, sample));
  draw_font(1);
  draw_font(77);
  EXPECT_EQ(text_width(sample), width(1, sample));
}

TEST_F(Text, TextsAreRecordedWithTheirTarget) {
  ASSERT_EQ(font_load(5, "Arial", 11, kFontBold | kFontItalic), 1);
  ASSERT_EQ(sprite_create(400, 64, 32), 1);
  draw_text(0, 0, "nowhere", 0xFFFFFF);  // no drawing begun
  draw_begin_sprite(400);
  draw_font(5);
  draw_text(3, -2, "Hello", 0xAA00FF00);
  draw_end();
  draw_text(0, 0, "after the end", 0xFFFFFF);

  const DrawState& draw = draw_state();
  ASSERT_EQ(draw.texts.size(), 1u);
  const TextDraw& t = draw.texts[0];
  EXPECT_EQ(t.target, DrawTargetKind::kSprite);
  EXPECT_EQ(t.number, 400);
  EXPECT_EQ(t.x, 3);
  EXPECT_EQ(t.y, -2);
  EXPECT_EQ(t.text, "Hello");
  EXPECT_EQ(t.colour, 0x00FF00u);
  EXPECT_EQ(t.font, 5);
  const Ink ink = FindInk(sprite_find(400)->pixels);
  ASSERT_GE(ink.right, 0);
  EXPECT_EQ(Pixel(sprite_find(400)->pixels, ink.left, ink.top)[0], 0);  // green only

  screen_flip();
  EXPECT_TRUE(draw.texts.empty());
  ASSERT_EQ(draw.last_texts.size(), 1u);

  // Every begin selects the default font again.
  draw_begin_sprite(400);
  draw_text(0, 0, "x", 0xFFFFFF);
  EXPECT_EQ(draw.texts.back().font, kDefaultFont);
  draw_end();
}

TEST_F(Text, BoxesAndImagesLandInsideTheTarget) {
  PixelTarget texture;
  texture.width = 6;
  texture.height = 4;
  texture.rgba.assign(6 * 4 * 4, 0);
  ASSERT_EQ(draw_begin_target(&texture, 3501), 1);
  draw_box(-10, -10, 12, 12, 0x0000FF);    // only the corner 2 x 2 lies inside
  draw_box_outline(1, 1, 5, 3, 0x00FF00);  // ring: x 1..5, y 1..3
  draw_box(0, 0, 1 << 30, -5, 0xFFFFFF);   // no height: nothing
  draw_end();
  EXPECT_TRUE(texture.dirty);
  EXPECT_EQ(Pixel(texture, 0, 0), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(Pixel(texture, 1, 1), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(texture, 5, 3), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(Pixel(texture, 3, 2), (std::vector<int>{0, 0, 0, 0}));  // inside the ring
  EXPECT_EQ(Pixel(texture, 0, 3), (std::vector<int>{0, 0, 0, 0}));

  PixelTarget wrong;  // a buffer that does not match its size is refused
  wrong.width = 4;
  wrong.height = 4;
  EXPECT_EQ(draw_begin_target(&wrong, 1), 0);

  ASSERT_EQ(image_create(10, 2, 2, 24), 1);
  draw_begin_image(10);
  draw_box(1, 0, 1, 2, 0xFFFFFF);  // left column black, right column white
  draw_end();
  ASSERT_EQ(sprite_create(404, 8, 8), 1);
  draw_begin_sprite(404);
  draw_image(10, 6, 6);
  draw_image_scaled(10, 0, 0, 4, 4);
  draw_image(10, -1, 5);  // only its right column lies inside
  draw_end();
  const PixelTarget& slot = sprite_find(404)->pixels;
  EXPECT_EQ(Pixel(slot, 6, 6)[0], 0);
  EXPECT_EQ(Pixel(slot, 7, 7)[0], 255);
  EXPECT_EQ(Pixel(slot, 0, 5), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(slot, 0, 6), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(Pixel(slot, 1, 5), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(Pixel(slot, 0, 2)[0], 0);
  EXPECT_EQ(Pixel(slot, 3, 1)[0], 255);

  // The sprite being drawn into is replaced: drawing stops instead of writing into freed pixels.
  draw_begin_sprite(404);
  ASSERT_EQ(sprite_create(404, 2, 2), 1);
  draw_box(0, 0, 2, 2, 0xFFFFFF);
  draw_image(10, 0, 0);
  EXPECT_EQ(Pixel(sprite_find(404)->pixels, 0, 0), (std::vector<int>{0, 0, 0, 255}));
}
