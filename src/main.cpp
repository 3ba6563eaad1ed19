// Entry: the platform options, then the program's own start-up.
#include "game/program.h"
#include "platform/platform.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  RunOptions options;
  if (int code = parse_run_options(argc, argv, options); code != 0) return code < 0 ? 0 : code;
  memory_prefer_large_pages();
#ifdef KESTROV_HAVE_WINDOW
  set_window_backend_factory(make_window_backend);
#endif
  platform_start(options);
  RunProgram();
}
