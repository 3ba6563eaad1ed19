// The floating texts anchored to world positions, in the order added.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct FloatingText {
  Vec3 position;  // x, y, z in the world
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
// Owner: services/floating_texts
inline FloatingTextsState floating_texts;
