/*
 * Releases the subsystems in order (sounds, media, engine, files, platform) and exits with 0; the
 * fault path skips all release and calls _exit(0) directly.
 */
#include "core/program_end.h"

#include <unistd.h>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/media/media.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/system.h"

void EndProgram() {
  sound_stop_all();
  media_release();  // sprites, images, fonts, sounds
  engine_release();
  file_close_all();
  platform_release();
  process_exit(0);
}

KESTROV_IN_FAULT_HANDLER void EndProgramAfterFault() { ::_exit(0); }
