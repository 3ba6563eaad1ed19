// The darkening of the screen while a camera clip plays.
#pragma once

struct ClipLetterboxState {
  float clip_fade_alpha = 0.0f;  // 0 clear ... 255 black
};
// Owner: ui/clip_letterbox
inline ClipLetterboxState clip_letterbox;
