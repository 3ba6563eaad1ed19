/*
 * Start-up, frame loop and shutdown run once each, in that order.
 */
#include "game/program.h"

#include "game/frame_loop.h"
#include "game/startup.h"

void RunProgram() {
  RunStartup();
  RunFrameLoop();
  RunShutdown();
}
