// The camera clip's letterbox: the screen darkens by the shadow speed of the path point the clip
// flies to, and black bars cover the top and the bottom of the screen.
#pragma once

#include "model/clip_letterbox.h"

// Once a frame while a clip plays: the darkening, from fully dark for a clip started since the
// last frame, and the bars.
void DrawClipLetterbox();
