// 2D drawing and fonts: boxes, texts and images drawn into a sprite, an image or an engine
// texture between a begin and draw_end, and text measured in the selected font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pixels.h"

// Begin drawing; the default font is selected. A begin ends any drawing still open. 1 ok, 0 when
// there is nothing to draw into (drawing calls then do nothing until the next begin).
int draw_begin_sprite(int64_t sprite);
int draw_begin_image(int64_t image);
// An engine texture's pixels; the number only names the texture in the drawing records.
int draw_begin_target(PixelTarget* target, int64_t texture);
void draw_end();
// Whoever frees a PixelTarget that may be being drawn into calls this first.
void draw_forget_target(const PixelTarget* target);

// Colours are r + g*256 + b*65536; an alpha byte above them is ignored.
void draw_box(int x, int y, int width, int height, int64_t colour);
void draw_box_outline(int x, int y, int width, int height, int64_t colour);  // 1 pixel wide
void draw_font(int64_t font);  // select a loaded font for draw_text and text_width
// No background is drawn; y is the top of the text cell.
void draw_text(int x, int y, const std::string& text, int64_t colour);
int text_width(const std::string& text);  // pixels in the selected font
// The smallest rectangle holding every pixel the drawing calls changed since the begin or the last
// call; it starts anew (empty) after the call.
PixelArea draw_changed_area();
void draw_image(int64_t image, int x, int y);
void draw_image_scaled(int64_t image, int x, int y, int width, int height);

// Faces: "Arial" is Liberation Sans, "Times New Roman" Liberation Serif, "Courier New"
// Liberation Mono (same metrics); any other face is Liberation Sans. Size is in points at 96 dpi,
// so size 12 is a 16-pixel em. 1 ok, 0 when the size is not positive or no font file opens.
constexpr int kFontBold = 1;
constexpr int kFontItalic = 2;
int font_load(int64_t font, const std::string& face, int size, int flags);
void font_free(int64_t font);
