// Rising icons: pictures of picked-up items that appear one after another at the right of the
// HUD, stand for a while, then sink and fade.
#pragma once

#include <cstdint>

#include "model/rising_icons.h"

void AddRisingIcon(int64_t sprite);
// The HUD's rising-icon step, once a frame while the HUD is shown: only the first icon of the list
// moves and is drawn; when it has faded out it is removed and the next one starts. hud_height is
// the HUD's vertical unit.
void UpdateRisingIcons(float hud_height);
