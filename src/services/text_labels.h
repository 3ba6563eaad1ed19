// Text labels: texts collected in one frame and drawn into a screen-sized overlay sprite, which is
// rebuilt only every few frames (the label redraw countdown) and shown over the screen.
#pragma once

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
};
extern TextLabelsState text_labels;

// Appends a label only in the frame of a rebuild (countdown 0); otherwise does nothing.
void AddTextLabel(float x, float y, const std::string& text, int64_t colour, int64_t font,
                  int64_t icon);
// Redraws the overlay sprite from TextLabels: black (its transparent colour) and the labels over
// it.
void DrawTextLabels();
