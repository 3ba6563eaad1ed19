// The race display's values: the countdown digit shown, its rise and its fading.
#pragma once

#include <cstdint>

struct RaceDisplayState {
  int64_t race_message_alpha = 250;
  int64_t race_digit_sprite = -1;  // the countdown digit shown
  float race_digit_drift = 0.0f;   // the digit's rise, pixels
};
// Owner: ui/race_display
inline RaceDisplayState race_display;
