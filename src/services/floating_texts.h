// Floating texts: short 2-D texts in glyph font 1 anchored to a world position, drawn at its screen
// point each frame while they drift, fade and run out.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/floating_texts.h"

// A lifetime of 0 or less makes a text that is drawn once. The ninth argument has no effect.
void AddFloatingText(float x, float y, float z, const std::string& text, int64_t lifetime,
                     float drift_x, float drift_y, int64_t colour, int64_t unused);
// The screen point of a text's world position, worked out by the frame's floating-text layer.
using FloatingTextScreenPoint = void (*)(const FloatingText& text, float& screen_x,
                                         float& screen_y);
// For every text in list order: drift, draw 30 pixels above its screen point, fade, and remove it
// once its alpha or its lifetime falls below 0.
void UpdateFloatingTexts(FloatingTextScreenPoint screen_point);
