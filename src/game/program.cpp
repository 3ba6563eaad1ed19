#include "game/program.h"

#include "game/frame_loop.h"
#include "game/startup.h"

int RunProgram() {
  RunStartup();
  RunFrameLoop();
  RunShutdown();
}
