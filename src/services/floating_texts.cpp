/*
 * Keeps the floating-text list: AddFloatingText appends a text at full alpha with a fade step
 * spread over its lifetime, and UpdateFloatingTexts walks the list each frame to move, draw, fade
 * and drop each text.
 */
#include "services/floating_texts.h"

#include <algorithm>

#include "core/data_file.h"
#include "services/glyph_text.h"

namespace {

constexpr float kStartAlpha = 255.0f;
constexpr float kRaise = 30.0f;  // pixels above the screen point
constexpr int kY = 0, kX = 1;    // drift and offset hold y first

}  // namespace

void AddFloatingText(float x, float y, float z, const std::string& text, int64_t lifetime,
                     float drift_x, float drift_y, int64_t colour, int64_t unused) {
  // A text without frames fades out in its one frame instead of dividing by zero.
  float fade_step = lifetime > 0 ? kStartAlpha / static_cast<float>(lifetime) : kStartAlpha;
  List<FloatingText>& texts = floating_texts.FloatingTexts;
  // Drift is stored y first, so its two arguments go in swapped; the offset starts at zero.
  texts.Append() = {{x, y, z},          text,        colour, lifetime, kStartAlpha, fade_step,
                    {drift_y, drift_x}, {0.0f, 0.0f}};
}

void UpdateFloatingTexts(FloatingTextScreenPoint screen_point) {
  List<FloatingText>& texts = floating_texts.FloatingTexts;
  for (texts.Reset(); FloatingText* t = texts.Next();) {
    float sx = 0, sy = 0;
    if (screen_point) screen_point(*t, sx, sy);
    t->offset[kX] += t->drift[kX];
    t->offset[kY] += t->drift[kY];
    int64_t transparency = std::clamp<int64_t>(RoundHalfEven(t->alpha), 0, 255);
    // A colour of 0 or less falls back to the glyph text's default tint.
    DrawGlyphText1(RoundHalfEven(sx + t->offset[kX]), RoundHalfEven(sy + t->offset[kY] - kRaise),
                   t->text, transparency, t->colour > 0 ? t->colour : -1);
    t->alpha -= t->fade_step;
    t->lifetime -= 1;
    // Example: lifetime 10 fades by 25.5 a frame; the text is drawn 11 times and leaves on the
    // eleventh, when its lifetime reaches -1.
    if (t->alpha < 0.0f || t->lifetime < 0) texts.DeleteCurrent();
  }
}
