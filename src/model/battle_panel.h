// The droid-battle command panel: the delay before it accepts the next click.
#pragma once

#include <cstdint>

struct BattlePanelState {
  int64_t click_delay = 0;  // frames before the panel accepts a click
};
inline BattlePanelState battle_panel;
