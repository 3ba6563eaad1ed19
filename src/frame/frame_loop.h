// The frame loop: one pass per displayed frame until exit_flag is 1, then the shutdown follows.
#pragma once

#include <cstdint>

struct FrameLoopState {
  // 0 run; 1 leave at the end of this pass; 2 hero dead, respawn; 3 wait for the mouse button.
  int64_t exit_flag = 0;
  int64_t render_rate = 0;  // what the engine's render call returned
  int64_t fps_average = 0;  // the engine's average frame rate, rounded
  int64_t fps_min = 99999;
  int64_t fps_min_warmup = 555;  // frames before fps_min starts to follow the frame rate
};
extern FrameLoopState frame_loop;

// Runs passes until exit_flag is 1 at the end of one. A close request of the main window and the
// last pass of --frames set it.
void RunFrameLoop();
