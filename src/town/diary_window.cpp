/*
 * Lists the diary entries whose status matches the chosen tab and shows the wrapped text of the
 * selected one. BuildDiaryList rebuilds DiaryLines and the list picture; BuildDiaryEntryText
 * renders the selected row's quest info and makes the diary the current window. UpdateDiaryWindow
 * draws scrolled parts of both pictures each frame and turns the wheel and clicks into scroll, tab
 * and row changes that call the builders again. The selected row is a 0-based index into
 * DiaryLines.
 */
#include "town/diary_window.h"

#include <algorithm>

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/quest_data.h"
#include "model/dialogue.h"
#include "model/diary.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/quests.h"
#include "model/town_windows.h"
#include "platform/draw2d.h"
#include "platform/screen.h"
#include "town/text_fit.h"
#include "town/window_frame.h"

namespace {

// Also the scroll step: a scroll of n shows the picture from n rows down.
constexpr int kRowHeight = 14;  // of the list and of the text, whatever the font
constexpr int kListWidth = 124;
constexpr int kListMinHeight = 230;
constexpr int kTextWidth = 300;
constexpr int kTextMinHeight = 250;
constexpr int64_t kWrapWidth = 295;
constexpr int64_t kTabCount = 4;
constexpr int64_t kClickDelay = 12;

// A picture of the width that holds the rows, at least the height; filled black.
bool BeginListPicture(int64_t sprite, int width, int min_height, int64_t rows) {
  // Example: 20 rows need 280 pixels, more than the list's 230; 5 rows keep 230.
  const int64_t height = std::max<int64_t>(min_height, kRowHeight * rows);
  sprite_create(sprite, width, static_cast<int>(height));
  if (draw_begin_sprite(sprite) != 1) return false;
  draw_box(0, 0, width, static_cast<int>(height), 0);
  return true;
}

// The index is kept across tab switches, so a new tab selects the row at the same position, or
// none when it has fewer rows.
const DiaryLine* SelectedLine() {
  DiaryWindowState& w = diary_window;
  int64_t i = 0;
  List<DiaryLine>& lines = w.DiaryLines;
  for (lines.Reset(); DiaryLine* line = lines.Next(); ++i)
    if (i == w.diary_selected_line) return line;
  return nullptr;
}

// The row under a click, counted from the top of the whole list whatever its scroll.
void ChooseRow(int64_t y, int64_t rows) {
  const double below_top = frame_loop.mouse_pos_y - static_cast<float>(y + 40);
  // Example: window at y 100, mouse at 168: 28 / 14 - 1 = 1, the second row.
  const int64_t n = RoundHalfEven(below_top / kRowHeight - 1);
  if (n < 0 || n >= rows) return;
  diary_window.diary_selected_line = n;
  // The list is rebuilt so the highlight moves, which also scrolls both pictures back to the top.
  BuildDiaryList();
  BuildDiaryEntryText();
}

void Click(int64_t x, int64_t y, int64_t rows) {
  for (int64_t tab = 0; tab < kTabCount; ++tab) {
    if (IsMouseIn(x + 24 + 44 * tab, y + 24, 36, 13)) {
      town_values.diary_tab = tab;
      BuildDiaryList();
      BuildDiaryEntryText();
      break;
    }
  }
  // The close and list checks still run after a tab click in the same frame.
  if (IsMouseIn(x, y, 20, 20)) CloseTownWindow();
  if (IsMouseIn(x + 21, y + 40, kListWidth, 240)) ChooseRow(y, rows);
  dialogue.click_delay = kClickDelay;
}

}  // namespace

void BuildDiaryList() {
  DiaryWindowState& w = diary_window;
  w.DiaryLines.Clear();
  int64_t counter = 0;
  List<DiaryEntry>& diary = quest_lists.DiaryEntries;
  for (diary.Reset(); DiaryEntry* entry = diary.Next();) {
    if (entry->status != town_values.diary_tab) continue;
    DiaryLine& line = w.DiaryLines.Append();
    line.quest_key = entry->quest_key;
    line.number = ++counter;
  }
  // When the picture cannot be drawn, the rows are still rebuilt and the scrolls still reset.
  if (BeginListPicture(number_pools.diary_list_sprite, kListWidth, kListMinHeight, counter)) {
    // No font is chosen: the list is drawn, and fitted, in the drawing's default font.
    int64_t i = 0;
    for (w.DiaryLines.Reset(); DiaryLine* line = w.DiaryLines.Next(); ++i) {
      const int64_t colour =
          i == w.diary_selected_line ? PackColour(210, 160, 0) : PackColour(0, 180, 60);
      const std::string text = std::to_string(line->number) + ". " + line->quest_key;
      // Fitted to 120 pixels and drawn from x 1 in the 124 pixel list.
      draw_text(1, static_cast<int>(kRowHeight * i), FitTextToWidth(text, 120), colour);
    }
    draw_end();
  }
  w.diary_list_scroll = 0;
  w.diary_text_scroll = 0;
}

void BuildDiaryEntryText() {
  DiaryWindowState& w = diary_window;
  w.DiaryTextLines.Clear();
  w.diary_text.clear();
  // With no selected row the text stays empty; the picture is still cleared at its least height.
  if (const DiaryLine* line = SelectedLine()) {
    w.diary_text = quest_data.QuestData.Read(line->quest_key).info;
    WrapTextToWidth(w.diary_text, kWrapWidth, town_values.text_font, w.DiaryTextLines);
  }
  if (BeginListPicture(number_pools.diary_text_sprite, kTextWidth, kTextMinHeight,
                       w.DiaryTextLines.Size())) {
    // Wrapped in the dialogue font, drawn in the drawing's default font.
    int y = 0;
    for (w.DiaryTextLines.Reset(); std::string* text = w.DiaryTextLines.Next(); y += kRowHeight)
      draw_text(1, y, *text, PackColour(180, 220, 80));
    draw_end();
  }
  // Set on every rebuild, so this call is what opens the diary.
  town_windows.current_window = kTownWindowDiary;
}

void UpdateDiaryWindow() {
  DiaryWindowState& w = diary_window;
  DialogueState& d = dialogue;
  d.dialog_win_x = WindowCornerX(kDialogCornerX);
  d.dialog_win_y = WindowCornerY(kDialogCornerY);
  const int64_t x = d.dialog_win_x, y = d.dialog_win_y;
  const int64_t rows = w.DiaryLines.Size();
  const int64_t lines = w.DiaryTextLines.Size();
  const int64_t list_scroll_before = w.diary_list_scroll;
  // Example: 20 rows give a limit of 5, and 15 or fewer give 0; the text's limit works the same
  // way from 16 lines.
  const int64_t list_limit = rows >= 16 ? rows - 15 : 0;
  const int64_t text_limit = lines >= 17 ? lines - 16 : 0;
  const int64_t list_shown = w.diary_list_scroll == 0 ? 224 : 226;
  const int64_t text_shown = w.diary_text_scroll == 0 ? 238 : 240;

  const InterfaceAssetsState& a = interface_assets;
  DrawPicture(a.sprite_dialog_win_diary, x, y);
  DrawPicturePart(number_pools.diary_list_sprite, kRowHeight * w.diary_list_scroll, kListWidth,
                  list_shown, x + 21, y + 40);
  DrawPicturePart(number_pools.diary_text_sprite, kRowHeight * w.diary_text_scroll, kTextWidth,
                  text_shown, x + 158, y + 30);
  DrawPicture(a.sprite_dialog_win_inventory_light, x + 42 * town_values.diary_tab + 46, y + 24);
  DrawPictureOpaque(a.sprite_dialog_win_trade_close, x + 1, y + 1);

  if (IsMouseIn(x + 21, y + 40, kListWidth, 240)) {
    w.diary_list_scroll = ScrollByWheelStep(w.diary_list_scroll, list_limit);
    // Only a scroll the wheel actually changed redraws the entry text, and the text's own scroll
    // is kept.
    if (w.diary_list_scroll != list_scroll_before) BuildDiaryEntryText();
  }
  if (IsMouseIn(x + 158, y + 24, kTextWidth, 250))
    w.diary_text_scroll = ScrollByWheelStep(w.diary_text_scroll, text_limit);

  LowerClickDelay();
  // rows is the count read at the top of the frame, before any rebuild a click may make.
  if (IsClickReady()) Click(x, y, rows);
}
