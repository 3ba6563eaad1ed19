// The camera clip's letterbox: the screen darkens by the shadow speed of the path point the clip
// flies to, and black bars cover the top and the bottom of the screen.
#pragma once

#include "model/clip_letterbox.h"

// A starting clip begins fully dark.
void StartClipLetterbox();
// Once a frame while a clip plays: the darkening and the bars.
void DrawClipLetterbox();
