// Start and end of the platform layer, the run options and the pass counter of the frame loop.
#pragma once

#include <cstdint>
#include <string>

#include "platform/backend.h"

// Parses the platform options. Returns 0 to go on, otherwise the process exit code (after --help
// or a bad option, with the message already printed).
int parse_run_options(int argc, char** argv, RunOptions& options);
std::string run_options_usage();

// The window backend registers itself here before platform_start (the program's entry does it
// when the backend is built in), so the platform layer never depends on it.
using WindowBackendFactory = std::unique_ptr<Backend> (*)(std::string& error);
void set_window_backend_factory(WindowBackendFactory factory);

// Chooses the backend (the window one unless --headless or there is no display) and loads the
// scripted input. A problem with the script is reported on standard error; the run goes on.
void platform_start(const RunOptions& options);
const RunOptions& run_options();
void platform_release();

// Passes of the frame loop: the loop calls platform_begin_pass() first thing in each pass.
void platform_begin_pass();
int64_t platform_pass();
// True at the end of the pass that --frames names: the loop then leaves as if the player chose to.
bool platform_frames_done();

// Routes platform log lines (library failures) into the game's log once it exists.
using PlatformLogHook = void (*)(const std::string& line);
void set_platform_log_hook(PlatformLogHook hook);
void platform_log(const std::string& line);
