// The pause and options menu: opened by Escape, it shows the main page (continue, load game,
// options, exit) and the options page (volumes and brightness).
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
