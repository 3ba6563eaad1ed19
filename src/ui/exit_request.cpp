/*
 * Keeps one exit flag: a leave wins over a later respawn in the same pass, and a release wait
 * becomes a respawn once the left button is up.
 */
#include "ui/exit_request.h"

#include "model/frame_loop.h"

void RequestLeave() { exit_request.exit_flag = kExitLeave; }

void RequestRespawn() {
  if (exit_request.exit_flag != kExitLeave) exit_request.exit_flag = kExitRespawn;
}

void RequestReleaseWait() { exit_request.exit_flag = kExitReleaseWait; }

void ClearExitRequest() { exit_request.exit_flag = kExitNone; }

void UpdateExitRequest() {
  if (exit_request.exit_flag == kExitReleaseWait && frame_loop.mouse_left_button == 0)
    exit_request.exit_flag = kExitRespawn;
}
