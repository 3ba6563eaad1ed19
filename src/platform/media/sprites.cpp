/*
 * Keeps the screen mode, the sprite records and the list of draws of the current frame in one
 * static ScreenState. Sprites get their pixels lazily: a created sprite is only marked blank and a
 * loaded one may keep its file bytes, and sprite_find makes or decodes the pixels when they are
 * first asked for. Draw calls never touch pixels; each appends a SpriteDraw holding the sprite's
 * display size, clip and angle at that moment. screen_flip hands the list to the backend, keeps it
 * as last_frame and starts an empty one.
 */
#include "platform/media/sprites.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/media/decode_ahead.h"
#include "platform/media/decoders.h"
#include "platform/media/drawing.h"
#include "platform/media/media.h"
#include "platform/media/pixel_records.h"
#include "platform/pixels.h"
#include "platform/platform.h"

namespace {

ScreenState g_screen;

// 16384 × 16384 × 4 bytes is 1 GiB of RGBA, the largest sprite_create accepts.
constexpr int kMaxSpriteSide = 16384;

SpriteRecord* Find(int64_t n) { return FindPixelRecord(g_screen.sprites, n); }
void Forget(int64_t n) { ForgetPixelRecord(g_screen.sprites, n); }

// A sprite loaded without kSpriteKeepAlpha is opaque; its colour key decides what shows.
void KeepAlphaOrNot(SpriteRecord& s) {
  // Only the alpha bytes are set to 255; the colour key is applied later, by sprite_display_rgba.
  if (!s.keep_alpha) MakeOpaque(s.pixels);
}

SpriteRecord& Make(int64_t n, int width, int height) {
  // operator[] makes the record when the number holds none; the clip starts as the whole picture.
  SpriteRecord& s = g_screen.sprites[n];
  s.pixels.width = width;
  s.pixels.height = height;
  s.pixels.dirty = true;
  s.display_width = width;
  s.display_height = height;
  s.clip = {0, 0, width, height};
  return s;
}

int Load(int64_t n, const std::string& path, int flags) {
  // The old sprite goes before the number is checked and before the file is read, so any failure
  // leaves the number empty.
  Forget(n);
  if (n < 0) return 0;
  PictureFile file;
  std::string error;
  const FileDecoding decoding = ReadPictureFile(path, file, error);
  // A file that could not be read fails silently; only a broken picture is logged.
  if (decoding == FileDecoding::kNotRead) return 0;
  if (decoding == FileDecoding::kBroken) {
    platform_log("sprite " + path + ": " + error);
    return 0;
  }
  SpriteRecord& s = Make(n, file.picture.width, file.picture.height);
  s.keep_alpha = (flags & kSpriteKeepAlpha) != 0;
  // Bytes still present mean decoding waits for sprite_find; the size already comes from the
  // picture's header.
  if (!file.bytes.empty()) {
    s.file = {path, std::move(file.bytes)};
    return 1;
  }
  s.pixels.rgba = std::move(file.picture.rgba);
  KeepAlphaOrNot(s);
  return 1;
}

void Record(int64_t n, int x, int y, int alpha, int64_t colour, SpriteDrawMode mode) {
  const SpriteRecord* s = Find(n);
  if (!s) return;
  SpriteDraw d;
  d.sprite = n;
  d.x = x;
  d.y = y;
  d.alpha = std::clamp(alpha, 0, 255);
  // Only the 24 colour bits are kept: 0x12345678 becomes 0x345678.
  d.colour = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  d.width = s->display_width;
  d.height = s->display_height;
  d.clip = s->clip;
  d.angle = s->angle;
  d.mode = mode;
  g_screen.frame.push_back(d);
}

int Open(bool full, int64_t window, int width, int height, int depth, const std::string& title,
         int flip_mode) {
  // A bad size is refused before any screen field changes; a backend failure still leaves the new
  // mode fields stored, with open false.
  if (width <= 0 || height <= 0) return 0;
  g_screen.full_screen = full;
  g_screen.window = window;
  g_screen.width = width;
  g_screen.height = height;
  g_screen.depth = depth;
  g_screen.title = title;
  g_screen.flip_mode = flip_mode;
  g_screen.open = backend().OpenScreen(g_screen);
  if (g_screen.open) engine_set_screen_size(width, height);  // camera picks go through pixels
  return g_screen.open ? 1 : 0;
}

}  // namespace

ScreenState& screen_state() { return g_screen; }

SpriteRecord* sprite_find(int64_t n) {
  SpriteRecord* s = Find(n);
  // A blank sprite gets its opaque black pixels only here, once.
  if (s && s->blank) {
    FillOpaqueBlack(s->pixels);
    s->blank = false;
  }
  if (s && !s->file.bytes.empty()) {
    DecodePictureLate(s->file, s->pixels, "sprite");
    KeepAlphaOrNot(*s);
  }
  return s;
}

void sprite_display_rgba(const SpriteRecord& s, std::vector<uint8_t>& out) {
  out = s.pixels.rgba;
  if (s.keep_alpha) return;
  // The key is r + g·256 + b·65536: 0x0000FF makes pure red transparent.
  const uint8_t r = s.color_key & 0xFF, g = (s.color_key >> 8) & 0xFF,
                b = (s.color_key >> 16) & 0xFF;
  // The bound i + 3 < size stops before a partial pixel at the end of the buffer.
  for (size_t i = 0; i + 3 < out.size(); i += 4)
    out[i + 3] = (out[i] == r && out[i + 1] == g && out[i + 2] == b) ? 0 : 255;
}

void sprites_release() {
  // Drawing is told to forget each sprite's pixels before the records that own them are destroyed.
  for (auto& entry : g_screen.sprites) draw_forget_target(&entry.second.pixels);
  g_screen = ScreenState();
}

int sprite_system_start() {
  media_connect_engine();
  g_screen.sprites_started = true;
  return 1;
}

int screen_open_full(int width, int height, int depth, const std::string& title, int flip_mode) {
  return Open(true, 0, width, height, depth, title, flip_mode);
}

int screen_open_windowed(int64_t window, int, int, int width, int height, int, int flip_mode) {
  // The position, stretch and depth arguments are not used; a windowed screen always gets depth 32
  // and an empty title.
  return Open(false, window, width, height, 32, "", flip_mode);
}

void screen_set_frame_cap(int fps) {
  if (fps >= 1) g_screen.frame_cap = fps;
}

void screen_flip() {
  // Presents before the swap, so last_frame is always the list the backend has just shown.
  backend().PresentScreen(g_screen);
  g_screen.last_frame.swap(g_screen.frame);
  g_screen.frame.clear();
  DrawState& draw = draw_state();
  draw.last_texts.swap(draw.texts);
  draw.texts.clear();
  ++g_screen.flips;
}

void sprite_filtering(int mode) { g_screen.filtering = mode ? 1 : 0; }

int sprite_load(int64_t n, const std::string& path) { return Load(n, path, 0); }
int sprite_load_ex(int64_t n, const std::string& path, int flags) { return Load(n, path, flags); }

int sprite_create(int64_t n, int width, int height) {
  Forget(n);
  // Forget runs first, so even a refused create empties the number.
  if (n < 0 || width <= 0 || height <= 0 || width > kMaxSpriteSide || height > kMaxSpriteSide)
    return 0;
  // Many work sprites are drawn into late or never: the pixels wait for their first user.
  Make(n, width, height).blank = true;
  return 1;
}

int sprite_width(int64_t n) {
  const SpriteRecord* s = Find(n);
  return s ? s->display_width : 0;
}

int sprite_height(int64_t n) {
  const SpriteRecord* s = Find(n);
  return s ? s->display_height : 0;
}

void sprite_set_display_size(int64_t n, int width, int height) {
  if (SpriteRecord* s = Find(n)) {
    s->display_width = std::max(width, 0);
    // Negative sizes become 0.
    s->display_height = std::max(height, 0);
  }
}

void sprite_set_angle(int64_t n, float degrees, int absolute) {
  // A nonzero absolute sets the angle; 0 adds degrees to the current one.
  if (SpriteRecord* s = Find(n)) s->angle = absolute ? degrees : s->angle + degrees;
}

void sprite_set_clip(int64_t n, int x, int y, int width, int height) {
  SpriteRecord* s = Find(n);
  if (!s) return;
  // Work in 64 bits: x + width may pass the int range.
  auto clamp_span = [](int64_t from, int64_t length, int64_t size, int& out_from, int& out_length) {
    // Example: in a picture 100 wide, x = -20 with width 50 gives clip x 0, width 30; x = 150
    // gives x 100, width 0; a negative width counts as 0.
    int64_t a = std::clamp<int64_t>(from, 0, size);
    int64_t b = std::clamp<int64_t>(from + std::max<int64_t>(length, 0), 0, size);
    out_from = static_cast<int>(a);
    out_length = static_cast<int>(std::max<int64_t>(b - a, 0));
  };
  clamp_span(x, width, s->pixels.width, s->clip.x, s->clip.width);
  clamp_span(y, height, s->pixels.height, s->clip.y, s->clip.height);
}

void sprite_set_color_key(int64_t n, int64_t colour) {
  SpriteRecord* s = Find(n);
  if (!s) return;
  s->color_key = static_cast<uint32_t>(colour) & 0xFFFFFFu;
  // Marked dirty because the shown pixels come from the key through sprite_display_rgba.
  s->pixels.dirty = true;  // what shows on screen changed
}

void sprite_draw(int64_t n, int x, int y, int alpha) {
  Record(n, x, y, alpha, 0xFFFFFF, SpriteDrawMode::kAlpha);
}

void sprite_draw_tinted(int64_t n, int x, int y, int alpha, int64_t colour) {
  Record(n, x, y, alpha, colour, SpriteDrawMode::kTinted);
}

void sprite_draw_opaque(int64_t n, int x, int y) {
  // Always drawn at alpha 255 with a white colour.
  Record(n, x, y, 255, 0xFFFFFF, SpriteDrawMode::kOpaque);
}
