// The town windows: dialogue, diary, inventory, trade and jeep windows; one is open at a time.
#pragma once

#include <cstdint>
#include <string>

// The values of current_window; empty when no window is open.
inline constexpr char kTownWindowDialog[] = "dialog";
inline constexpr char kTownWindowDiary[] = "diary";
inline constexpr char kTownWindowInventory[] = "inventory";
inline constexpr char kTownWindowTrading[] = "trading";
inline constexpr char kTownWindowTradeAccept[] = "trade_accept";
inline constexpr char kTownWindowJeepInfo[] = "jeep_info";

struct TownWindowsState {
  std::string current_window;        // one of the kTownWindow names, or empty
  int64_t window_pointer_alpha = 0;  // the mouse pointer over an open window fades in to 240
};
// Owner: town/
inline TownWindowsState town_windows;
