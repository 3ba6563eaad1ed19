// The droid-battle command panel: the delay before it accepts the next click, and whether the
// pointer is over the panel.
#pragma once

#include <cstdint>

struct BattlePanelState {
  int64_t click_delay = 0;  // frames before the panel accepts a click
  // 0 while the pointer is over the battle field: clicks there and the path preview need it.
  int64_t battle_panel_hover = 0;
};
inline BattlePanelState battle_panel;
