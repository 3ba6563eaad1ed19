// The town windows: dialogue, diary, inventory, trade and jeep windows; one is open at a time.
#pragma once

#include <cstdint>
#include <string>

struct TownWindowsState {
  // "dialog", "diary", "inventory", "jeep_info", "trading" or "trade_accept"; empty when none.
  std::string current_window;
  int64_t window_pointer_alpha = 0;  // the mouse pointer over an open window fades in to 240
};
// Owner: town/
inline TownWindowsState town_windows;
