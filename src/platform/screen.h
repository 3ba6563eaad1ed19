// Screen and sprites: the screen the game presents once a frame, and numbered 2D pictures drawn
// onto it with transparency, tint, stretching, rotation and a source rectangle.
#pragma once

#include <cstdint>
#include <string>

int sprite_system_start();  // 1 ok
// Flip modes: how screen_flip waits.
constexpr int kFlipNone = 0;
constexpr int kFlipVerticalRetrace = 1;
constexpr int kFlipAdaptive = 2;
int screen_open_full(int width, int height, int depth, const std::string& title, int flip_mode);
int screen_open_windowed(int64_t window, int x, int y, int width, int height, int stretch,
                         int flip_mode);
void screen_set_frame_cap(int fps);  // values below 1 are ignored
// Presents what was drawn this frame and begins the next one.
void screen_flip();

void sprite_filtering(int mode);  // 0 nearest, 1 bilinear: all sprite display

// PNG or JPEG. A plain load shows black as transparent; kSpriteKeepAlpha uses the picture's alpha.
// A sprite number may be reused: the old sprite goes first. 1 ok, 0 on failure.
constexpr int kSpriteKeepAlpha = 8;
int sprite_load(int64_t sprite, const std::string& path);
int sprite_load_ex(int64_t sprite, const std::string& path, int flags);
int sprite_create(int64_t sprite, int width, int height);  // black, drawable

// Current display size: the picture size until sprite_set_display_size; 0 for a missing sprite.
int sprite_width(int64_t sprite);
int sprite_height(int64_t sprite);
void sprite_set_display_size(int64_t sprite, int width, int height);
// Rotation about the sprite centre for later draws; absolute 0 adds to the current angle.
void sprite_set_angle(int64_t sprite, float degrees, int absolute);
// Source rectangle for later draws, in picture pixels, clamped to the picture.
void sprite_set_clip(int64_t sprite, int x, int y, int width, int height);
void sprite_set_color_key(int64_t sprite, int64_t colour);  // transparent colour of plain sprites

// Alpha 0..255 (255 fully visible); colours r + g*256 + b*65536. A missing sprite draws nothing.
void sprite_draw(int64_t sprite, int x, int y, int alpha = 255);
void sprite_draw_tinted(int64_t sprite, int x, int y, int alpha, int64_t colour);
void sprite_draw_opaque(int64_t sprite, int x, int y);  // no blending, no colour key
