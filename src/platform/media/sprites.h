// The screen and the sprites: the mode the screen was opened in, the sprite pictures, and the
// list of sprite draws of the frame being built (the window backend presents it; tests read it).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw2d.h"
#include "platform/screen.h"

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct SpriteRecord {
  PixelTarget pixels;
  bool blank = false;       // created, opaque black: the pixels are made when first asked for
  PictureBytes file;        // loaded, not decoded yet
  bool keep_alpha = false;  // loaded with kSpriteKeepAlpha: the alpha channel decides
  uint32_t color_key = 0;   // otherwise pixels of this colour are transparent
  int display_width = 0, display_height = 0;
  float angle = 0.0f;
  ClipRect clip;  // picture pixels; shown stretched by display size / picture size
};

enum class SpriteDrawMode { kAlpha, kTinted, kOpaque };

struct SpriteDraw {
  int64_t sprite = 0;
  int x = 0, y = 0;  // top-left of the unrotated display rectangle
  int alpha = 255;
  uint32_t colour = 0xFFFFFF;  // tint; white for untinted draws
  int width = 0, height = 0;   // display size at the draw
  ClipRect clip;
  float angle = 0.0f;
  SpriteDrawMode mode = SpriteDrawMode::kAlpha;
};

struct ScreenState {
  bool sprites_started = false;
  bool open = false;
  bool full_screen = false;
  int64_t window = 0;  // windowed: the window the screen lives in
  int width = 0, height = 0, depth = 0;
  std::string title;
  int flip_mode = kFlipNone;
  int frame_cap = 0;  // 0: no cap
  int filtering = 0;
  int64_t flips = 0;
  std::vector<SpriteDraw> frame;       // drawn since the last flip
  std::vector<SpriteDraw> last_frame;  // what the last flip presented
  std::unordered_map<int64_t, SpriteRecord> sprites;
};

ScreenState& screen_state();
// nullptr when the number holds none. The pixels are there: a blank sprite gets them now, a
// loaded one is decoded now.
SpriteRecord* sprite_find(int64_t sprite);
// The sprite as it shows on screen: the picture's alpha for kSpriteKeepAlpha sprites, otherwise
// opaque with the colour key made transparent.
void sprite_display_rgba(const SpriteRecord& sprite, std::vector<uint8_t>& out);
void sprites_release();
