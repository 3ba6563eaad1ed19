// The text labels of the overlay sprite and its redraw countdown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/containers.h"

struct TextLabel {
  std::string text;
  float x, y;      // pixels
  int64_t colour;  // -1 = white
  int64_t font;    // platform font number; -1 = the drawing's default font
  int64_t icon;    // -1 = none; any other value draws the message background behind the text
};

struct TextLabelsState {
  List<TextLabel> TextLabels;
  int64_t text_label_sprite = -1;  // screen-sized overlay, created with the interface assets
  int64_t text_label_redraw_countdown = 0;  // labels are collected only while it is 0
  // The part of the overlay (x0, y0, x1, y1) that the last rebuild drew its labels into, the only
  // part the next rebuild clears; x1 -1: not known, the whole overlay is cleared.
  std::array<int64_t, 4> text_label_drawn = {0, 0, -1, -1};
};
// Owner: services/
inline TextLabelsState text_labels;
