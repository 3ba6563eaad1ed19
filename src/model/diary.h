// The diary window: the rows of the selected tab, the wrapped text of the selected quest, and the
// scroll of both.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct DiaryLine {
  std::string quest_key;  // also the row's shown title
  int64_t number;         // counted from 1 within the tab
};

struct DiaryWindowState {
  List<DiaryLine> DiaryLines;        // the rows of diary_tab, in diary order
  List<std::string> DiaryTextLines;  // the wrapped lines of diary_text
  std::string diary_text;            // the diary text of the selected row
  int64_t diary_selected_line = 0;   // 0-based; kept between openings and tab changes
  int64_t diary_list_scroll = 0;     // first shown row
  int64_t diary_text_scroll = 0;     // first shown text line
};
// Owner: town/diary_window
inline DiaryWindowState diary_window;
