// The loading screen of a scene load: the scene's loading picture and a progress bar that grows
// with every statement read. In a window it is a loading window over the program window; in full
// screen only the picture is loaded, for the start-up screen to show.
#pragma once

#include <cstdint>

struct LoadingScreenState {
  float loading_progress = 1.0f;       // fill width in pixels, at most kLoadingBarWidth
  float loading_progress_step = 0.0f;  // added per statement line
  int64_t loading_poll_countdown = 0;  // lines left until the next window event poll
};
extern LoadingScreenState loading_screen;

inline constexpr int64_t kLoadingWindow = 1;
inline constexpr int64_t kLoadingBarControl = 9;
inline constexpr int64_t kLoadingFillControl = 10;
inline constexpr float kLoadingBarWidth = 236.0f;

// Opens the loading window with the picture and the empty bar (windowed), or loads the picture as
// a sprite (full screen).
void ShowLoadingScreen();
// The step per line for a scene file of that many bytes: the bar is full after about 15 lines a
// KiB; a file too small for that fills it at once.
void SetLoadingStep(int64_t file_bytes);
// One statement line read: the bar grows; in a window, every sixth line one window event is
// handled and the fill redrawn.
void AdvanceLoadingBar();
