#include "services/screen_messages.h"

#include "model/engine_config.h"
#include "platform/screen.h"
#include "services/text_labels.h"

namespace {

constexpr int64_t kLineStep = 18;     // a message's second line, and each message's own line
constexpr int64_t kMessageGap = 20;   // added after every message
constexpr int64_t kColumnStart = 10;  // the first line's distance below scr_msg_win_y

void LayOutMessages() {
  const EngineConfig& c = engine_config;
  float x = static_cast<float>(c.scr_msg_win_x);
  int64_t extra = kColumnStart;
  int64_t i = 0;
  List<ScreenMessage>& messages = screen_messages.ScreenMessages;
  for (messages.Reset(); const ScreenMessage* m = messages.Next(); ++i) {
    if (i >= c.scr_msg_show_max) break;
    auto y = [&] { return static_cast<float>(c.scr_msg_win_y + i * kLineStep + extra); };
    AddTextLabel(x, y(), m->text, m->colour, -1, 1);
    if (!m->second_text.empty()) {
      extra += kLineStep;
      AddTextLabel(x, y(), m->second_text, m->colour, -1, -1);
    }
    extra += kMessageGap;
  }
}

// Only the shown messages count down; a removal moves the next one up into the shown part.
void CountDownMessages() {
  int64_t position = 0;
  List<ScreenMessage>& messages = screen_messages.ScreenMessages;
  for (messages.Reset(); ScreenMessage* m = messages.Next();) {
    if (position >= engine_config.scr_msg_show_max) break;
    if (--m->frames_left <= 0)
      messages.DeleteCurrent();
    else
      ++position;
  }
}

}  // namespace

void AddScreenMessage(const std::string& text, const std::string& second_text, int64_t colour,
                      int64_t frames) {
  // With no message shown none would ever time out: the list would only grow.
  if (engine_config.scr_msg_show_max < 1) return;
  List<ScreenMessage>& messages = screen_messages.ScreenMessages;
  messages.Append() = {text, second_text, colour < 0 ? engine_config.scr_msg_def_color : colour,
                       frames < 0 ? engine_config.scr_msg_show_time : frames};
}

void ShowScreenMessages() {
  LayOutMessages();
  CountDownMessages();
  if (--text_labels.text_label_redraw_countdown < 0) {
    DrawTextLabels();
    text_labels.text_label_redraw_countdown = engine_config.render_text_max_del_cnt;
    text_labels.TextLabels.Clear();
  }
  if (!screen_messages.ScreenMessages.Empty())
    sprite_draw(text_labels.text_label_sprite, 0, 0, 255);
}
