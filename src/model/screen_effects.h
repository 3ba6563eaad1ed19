// The values of the screen effects: the teleport flash and arrival, the enhancement screen and the
// levels bought there, the droid inventory panel, the black screen fades, the camera clip's
// darkening and the race clock.
#pragma once

#include <cstdint>

#include "core/containers.h"

// The level bought of one enhancement property and the bonus it gives.
struct EnhancementLevel {
  int64_t level;
  float value;
};

struct ScreenEffectsState {
  int64_t teleport_state = 0;  // 0 none, 1 under way, 2 completed within the arrival step
  int64_t teleport_light_range = 0;
  int64_t screen_fade_alpha = 0;  // 0 clear ... 255 black
  int8_t clip_playing = 0;
  float clip_fade_alpha = 0.0f;
  int64_t enchant_menu_state = 0;  // 0 closed, 1 opening, 2 open, 3 closing
  int64_t enhancement_window_open = 0;
  int64_t droid_inventory_open = 0;
  int64_t race_clock = 0;                   // the elapsed race time of the race display
  Map<EnhancementLevel> EnhancementLevels;  // key: enhancement property name
};
inline ScreenEffectsState screen_effects;
