/*
 * Runs the three phases of the program in order: start-up, the frame loop, then shutdown.
 */
#include "frame/program.h"

#include "frame/frame_loop.h"
#include "frame/startup.h"

int RunProgram() {
  RunStartup();
  RunFrameLoop();
  RunShutdown();
}
