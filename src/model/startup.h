// The start-up's own values: the window title, the single-instance lock, the start time and what
// the screen and the engine were started with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StartupState {
  std::string window_title = "Varnothe 0.3 by Tobrek";
  int64_t instance_lock = 0;  // held for the whole run
  // The folders where the lock file could not be made, said once the log is open; "" for none.
  std::vector<std::string> lock_places_refused;
  int64_t start_time = 0;          // clock_ms() when the data model stood
  int64_t flip_mode = 0;           // 0 no wait, 1 vertical retrace, 2 adaptive
  int64_t engine_start_flags = 0;  // 1 the engine writes its own log, 4 shader runtime
  float screen_aspect = 0.0f;
};
// Owner: game/startup
inline StartupState startup;
