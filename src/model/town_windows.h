// The town windows: dialogue, diary, inventory, trade and jeep windows; one is open at a time.
#pragma once

#include <string>

struct TownWindowsState {
  // "dialog", "diary", "inventory", "jeep_info", "trading" or "trade_accept"; empty when none.
  std::string current_window;
};
inline TownWindowsState town_windows;
