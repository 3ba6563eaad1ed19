// Text labels: texts collected in one frame and drawn into a screen-sized overlay sprite, which is
// rebuilt only every few frames (the label redraw countdown) and shown over the screen.
#pragma once

#include <cstdint>
#include <string>

#include "model/text_labels.h"

// Appends a label only in the frame of a rebuild (countdown 0); otherwise does nothing.
void AddTextLabel(float x, float y, const std::string& text, int64_t colour, int64_t font,
                  int64_t icon);
// Redraws the overlay sprite from TextLabels: black (its transparent colour) and the labels over
// it.
void DrawTextLabels();
