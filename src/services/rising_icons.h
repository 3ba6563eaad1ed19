// Rising icons: pictures of picked-up items that appear one after another at the right of the
// HUD, stand for a while, then sink and fade.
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
extern RisingIconsState rising_icons;

void AddRisingIcon(int64_t sprite);
// The HUD's rising-icon step, once a frame while the HUD is shown: only the first icon of the list
// moves and is drawn; when it has faded out it is removed and the next one starts. hud_height is
// the HUD's vertical unit.
void UpdateRisingIcons(float hud_height);
