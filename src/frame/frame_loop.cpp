/*
 * Runs the frame loop. Each pass polls the window and input, renders, updates the frame-rate
 * figures and flips the screen. The loop stops only when exit_flag is exactly 1 at the end of a
 * pass. Other values of exit_flag keep it running.
 */
#include "frame/frame_loop.h"

#include "core/data_file.h"
#include "frame/engine_config.h"
#include "frame/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/system.h"

FrameLoopState frame_loop;

namespace {

void ReadInput() {
  // A window's close request leaves the game the normal way: saved, with the result line.
  if (settings.fullscreen_mode == 0 && window_event_poll() == kWindowEventClose)
    frame_loop.exit_flag = 1;
  input_read();
}

void Render() {
  // An elapsed physics time of 1 or more is passed to RenderWorld2. Less than 1 uses RenderWorld.
  if (engine_config.elapsed_physic_time >= 1)
    frame_loop.render_rate = RenderWorld2(static_cast<float>(engine_config.elapsed_physic_time));
  else
    frame_loop.render_rate = RenderWorld();
}

void UpdateFrameRateFigures() {
  frame_loop.fps_average = RoundHalfEven(Engine3DStatus(3));
  // For the first 555 passes, only the warm-up counts down, so start-up frame rates never become
  // the minimum.
  if (frame_loop.fps_min_warmup >= 1)
    --frame_loop.fps_min_warmup;
  else if (frame_loop.fps_average < frame_loop.fps_min)
    frame_loop.fps_min = frame_loop.fps_average;
}

}  // namespace

void RunFrameLoop() {
  for (;;) {
    platform_begin_pass();
    ReadInput();
    Render();
    UpdateFrameRateFigures();
    screen_flip();
    // The last pass of --frames ends the loop even when exit_flag held another value.
    if (platform_frames_done()) frame_loop.exit_flag = 1;
    if (frame_loop.exit_flag == 1) break;
  }
}
