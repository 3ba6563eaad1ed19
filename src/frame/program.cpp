#include "frame/program.h"

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/system.h"

int RunProgram() {
  // Until the game's start-up lands: run passes until --frames, Escape or a window close.
  for (;;) {
    platform_begin_pass();
    input_read();
    if (window_event_poll() == kWindowEventClose) break;
    if (key_released(1)) break;
    if (platform_frames_done()) break;
  }
  platform_release();
  return 0;
}
