// The values of the pause and options menu: whether it is open, its page, its fade and the delay
// before the pointer shows.
#pragma once

#include <cstdint>

struct PauseMenuState {
  int64_t pause_menu_open = 0;
  int64_t menu_phase = 0;  // 1 in the frame it opened, then 2
  int64_t menu_page = 0;   // 1 main, 3 options
  int64_t menu_alpha = 0;
  int64_t menu_pointer_delay = 0;  // frames before the pointer shows
};
inline PauseMenuState pause_menu;
