// The 2D drawing in progress: its target and font, and the texts drawn this frame (kept for the
// window backend's overlays and for tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw2d.h"
#include "platform/media/fonts.h"

enum class DrawTargetKind { kNone, kSprite, kImage, kTexture };

struct TextDraw {
  DrawTargetKind target = DrawTargetKind::kNone;
  int64_t number = 0;  // the sprite, image or texture drawn into
  int x = 0, y = 0;
  std::string text;
  uint32_t colour = 0;
  int64_t font = kDefaultFont;
};

struct DrawState {
  DrawTargetKind target_kind = DrawTargetKind::kNone;
  int64_t target_number = 0;
  PixelTarget* target = nullptr;
  int64_t font = kDefaultFont;       // selected font; stays selected after draw_end for text_width
  PixelArea changed;                 // the pixels changed since the begin or draw_changed_area
  std::vector<TextDraw> texts;       // drawn since the last screen flip
  std::vector<TextDraw> last_texts;  // drawn in the frame the last flip presented
};

DrawState& draw_state();
void drawing_release();
