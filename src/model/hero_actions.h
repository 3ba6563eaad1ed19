// The hero's hands: the lamp keys, firing, throwing the carried object, grenades and the quick
// slots.
#pragma once

#include <cstdint>

struct HeroActionsState {
  int64_t crosshair_timer = 0;  // frames the HUD shows the weapon cross-hair
  int64_t fire_delay = 0;       // frames before the fire button acts again
};
inline HeroActionsState hero_actions;
