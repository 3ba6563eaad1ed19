// The frame loop's own values: the first automatic save, the input of the frame and the frame-rate
// figures.
#pragma once

#include <cstdint>

struct FrameLoopState {
  // The first automatic save after a game start.
  int64_t auto_save_pending = 0;
  int64_t auto_save_countdown = 0;

  // Input of the frame, read once at its start (services/frame_input).
  float mouse_pos_x = 0.0f;
  float mouse_pos_y = 0.0f;
  int64_t mouse_left_button = 0;
  int64_t mouse_right_button = 0;
  int64_t mouse_middle_button = 0;
  int64_t mouse_wheel_delta = 0;
  int64_t battle_camera_free = 0;
  int64_t battle_alt_held = 0;  // 1 while an Alt key is held in a battle scene
  int64_t escape_released = 0;  // Escape went up this frame (the key test takes the release once)

  // Frame-rate figures, kept for the shutdown's line.
  int64_t render_rate = 0;  // what the engine's render call returned
  int64_t fps_average = 0;  // the engine's average frame rate, rounded
  int64_t fps_min = 99999;
  int64_t fps_min_warmup = 555;  // frames before fps_min starts to follow the frame rate
  int64_t low_fps_warmup = 0;
  int64_t low_fps_frames = 0;
};
// Owner: game/, services/frame_input
inline FrameLoopState frame_loop;
