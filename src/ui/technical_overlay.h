// The technical overlay: developer figures in the top left corner of the screen (frame rates,
// triangles, the hero camera, the time of day, the pick, the hero's speed and the race points), or
// while an object is edited, the editor's values and keys.
#pragma once

#include "model/hud.h"

// The last 2D layer of the frame, when edit_show_tech_info is 1 and the editor's object menu is
// closed.
void DrawTechnicalOverlay();
