// The loading screen's values: the progress of the bar and the pictures of the loading window.
#pragma once

#include <cstdint>

struct LoadingScreenState {
  float loading_progress = 1.0f;       // fill width in pixels, at most the bar width (236)
  float loading_progress_step = 0.0f;  // added per statement line
  int64_t loading_poll_countdown = 0;  // lines left until the next window event poll
  // Pictures of the loading window, prepared at start in windowed mode (images); in full screen
  // the loading picture is a sprite.
  int64_t loading_bar_progress_image = 0;
  int64_t loading_bar_base_image = 0;
  int64_t loading_bar_blank_image = 0;
  int64_t loading_background_image = 0;
  int64_t loading_backdrop_image = 0;
  int64_t loading_bar_x = 0;
  int64_t loading_bar_y = 0;
};
// Owner: ui/loading_screen
inline LoadingScreenState loading_screen;
