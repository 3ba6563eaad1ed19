#include "ui/screen_effects.h"

#include "model/frame_loop.h"

void UpdateExitReleaseWait() {
  if (frame_loop.exit_flag == kExitReleaseWait && frame_loop.mouse_left_button == 0)
    frame_loop.exit_flag = kExitRespawn;
}
