#include "services/text_labels.h"

#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/settings.h"
#include "platform/draw2d.h"

namespace {

constexpr int64_t kWhite = 0xFFFFFF;

}  // namespace

void AddTextLabel(float x, float y, const std::string& text, int64_t colour, int64_t font,
                  int64_t icon) {
  if (text_labels.text_label_redraw_countdown != 0) return;
  List<TextLabel>& labels = text_labels.TextLabels;
  labels.Append() = {text, x, y, colour, font, icon};
}

void DrawTextLabels() {
  std::array<int64_t, 4>& drawn = text_labels.text_label_drawn;
  List<TextLabel>& labels = text_labels.TextLabels;
  // Nothing on the overlay and nothing to draw: it stays black without being touched, so that a
  // screen-sized overlay no label needs costs nothing.
  if (labels.Empty() && drawn[2] >= 0 && (drawn[0] >= drawn[2] || drawn[1] >= drawn[3])) return;
  if (!draw_begin_sprite(text_labels.text_label_sprite)) return;
  // Everything outside what the last rebuild drew is black already.
  if (drawn[2] < 0)
    draw_box(0, 0, static_cast<int>(settings.screen_width),
             static_cast<int>(settings.screen_height), 0);
  else
    draw_box(static_cast<int>(drawn[0]), static_cast<int>(drawn[1]),
             static_cast<int>(drawn[2] - drawn[0]), static_cast<int>(drawn[3] - drawn[1]), 0);
  draw_changed_area();
  for (labels.Reset(); const TextLabel* label = labels.Next();) {
    if (label->font > -1) draw_font(label->font);
    int64_t colour = label->colour > -1 ? label->colour : kWhite;
    if (label->icon > -1)
      draw_image(number_pools.message_base_image, RoundToInt(label->x - 6),
                 RoundToInt(label->y - 12));
    draw_text(RoundToInt(label->x), RoundToInt(label->y), label->text, colour);
  }
  const PixelArea changed = draw_changed_area();
  drawn = {changed.x0, changed.y0, changed.x1, changed.y1};
  draw_end();
}
