// Floating texts: short 2-D texts in glyph font 1 anchored to a world position, drawn at its screen
// point each frame while they drift, fade and run out.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct FloatingText {
  std::array<float, 3> position;  // x, y, z in the world
  std::string text;
  int64_t colour;               // 0 or less: the glyph font's default colour
  int64_t lifetime;             // frames left
  float alpha;                  // 255 at start
  float fade_step;              // alpha lost per frame: 255 / lifetime
  std::array<float, 2> drift;   // y then x change of the offset per frame, pixels
  std::array<float, 2> offset;  // accumulated y and x offsets, pixels
};

struct FloatingTextsState {
  List<FloatingText> FloatingTexts;
};
extern FloatingTextsState floating_texts;

// A lifetime of 0 or less makes a text that is drawn once. The ninth argument has no effect.
void AddFloatingText(float x, float y, float z, const std::string& text, int64_t lifetime,
                     float drift_x, float drift_y, int64_t colour, int64_t unused);
// The screen point of a text's world position, worked out by the frame's floating-text layer.
using FloatingTextScreenPoint = void (*)(const FloatingText& text, float& screen_x,
                                         float& screen_y);
// For every text in list order: drift, draw 30 pixels above its screen point, fade, and remove it
// once its alpha or its lifetime falls below 0.
void UpdateFloatingTexts(FloatingTextScreenPoint screen_point);
