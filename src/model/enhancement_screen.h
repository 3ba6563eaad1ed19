// The enhancement screen's values: its opening and closing, the station that opened it and the
// row under the mouse.
#pragma once

#include <cstdint>
#include <string>

// The values of enchant_menu_state.
inline constexpr int64_t kEnchantClosed = 0;
inline constexpr int64_t kEnchantOpening = 1;
inline constexpr int64_t kEnchantOpen = 2;
inline constexpr int64_t kEnchantClosing = 3;

struct EnhancementScreenState {
  int64_t enchant_menu_state = kEnchantClosed;
  int64_t enchant_open_countdown = 0;  // frames of the opening (100) or the closing (140)
  int64_t enhancement_window_open = 0;
  int64_t enchant_station_entity = 0;  // the active object that opened the screen
  std::string enchant_station_name;
  int64_t enhancement_hover_row = 0;  // row under the mouse, from 0
  int64_t enhancement_click_cooldown = 0;
  int64_t enhancement_close_request = 0;
};
// Owner: ui/enhancement_screen
inline EnhancementScreenState enhancement_screen;
