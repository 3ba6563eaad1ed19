// The darkening of the screen while a camera clip plays.
#pragma once

#include <cstdint>

struct ClipLetterboxState {
  float clip_fade_alpha = 0.0f;  // 0 clear ... 255 black
  // The clips started when the letterbox last drew: a clip started since begins fully dark.
  int64_t clips_seen = 0;
};
// Owner: ui/clip_letterbox
inline ClipLetterboxState clip_letterbox;
