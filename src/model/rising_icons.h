// The rising icons of picked-up items, in the order they show.
#pragma once

#include <cstdint>

#include "core/containers.h"

struct RisingIcon {
  int64_t sprite;
  int64_t alpha;  // transparency, 255 when added
  int64_t delay;  // frames before the fade starts, 100 when added
  float offset;   // pixels sunk so far
};

struct RisingIconsState {
  List<RisingIcon> RisingIcons;
};
// Owner: services/rising_icons
inline RisingIconsState rising_icons;
