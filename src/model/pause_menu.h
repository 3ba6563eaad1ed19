// The values of the pause and options menu: whether it is open, its page, its fade, the delay
// before the pointer shows, the click cooldown and the row under the pointer.
#pragma once

#include <cstdint>

struct PauseMenuState {
  int64_t pause_menu_open = 0;
  int64_t menu_phase = 0;  // 1 in the frame it opened, then 2
  int64_t menu_page = 0;   // 1 main, 3 options
  int64_t menu_alpha = 0;
  int64_t menu_pointer_delay = 0;   // frames before the pointer shows
  int64_t menu_click_cooldown = 0;  // frames before the next click counts
  int64_t menu_hover_item = 0;      // row under the pointer: 0 none, 1 to 4 the rows, 5 back
  int64_t menu_item_tint = 0;       // tint of the row being drawn
  int64_t menu_item_sprite = 0;     // picture of the row being drawn; 0 = none
};
// Owner: ui/pause_menu
inline PauseMenuState pause_menu;
