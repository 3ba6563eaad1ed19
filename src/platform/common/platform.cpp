/*
 * Holds the run's process-wide state: the backend in use, the parsed options, the pass counter and
 * two hooks. parse_run_options fills RunOptions from the command line; platform_start then picks a
 * windowed or headless backend, seeds the random numbers to suit it, resets input and loads the
 * input script. Each frame platform_begin_pass advances the counter that input_read uses to
 * release script events and that platform_frames_done checks against --frames. backend() creates a
 * headless backend on first use, so calls made before platform_start still find one.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/common/whole_number.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

struct PlatformState {
  std::unique_ptr<Backend> backend;
  RunOptions options;
  int64_t pass = 0;
  PlatformLogHook log_hook = nullptr;
  WindowBackendFactory window_factory = nullptr;
};

PlatformState& State() {
  static PlatformState state;
  return state;
}

// From 1 up, so --frames 0 is refused.
bool ParseCount(const char* text, int64_t& value) {
  return parse_whole_number(text, 1, INT64_MAX, value);
}

}  // namespace

Backend& backend() {
  PlatformState& s = State();
  if (!s.backend) s.backend = make_headless_backend();
  return *s.backend;
}

void set_backend(std::unique_ptr<Backend> next) {
  PlatformState& s = State();
  // The old backend is shut down before the assignment destroys it.
  if (s.backend) s.backend->Shutdown();
  s.backend = std::move(next);
}

std::string run_options_usage() {
  return "usage: kestrov [--headless] [--frames N] [--input FILE] [--launch STRING]\n"
         "  --headless        no window, no GPU, no audio device; deterministic\n"
         "  --frames N        leave after the N-th frame, as if the player chose to\n"
         "  --input FILE      scripted keyboard and mouse input (one event a line)\n"
         "  --launch STRING   the launch parameter string of a starting program\n"
         "  --help            this text\n";
}

// 0 to run, -1 after --help (stop, nothing wrong), 2 on a usage error with its message written. A
// later option overrides an earlier one of the same name.
int parse_run_options(int argc, char** argv, RunOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it, so a value is never read as an option.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "kestrov: " << name << " needs a value\n" << run_options_usage();
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << run_options_usage();
      return -1;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      const char* v = value("--frames");
      if (!v) return 2;
      if (!ParseCount(v, options.frames)) {
        std::cerr << "kestrov: --frames " << v << ": needs a whole number from 1 to " << INT64_MAX
                  << "\n";
        return 2;
      }
    } else if (arg == "--input") {
      const char* v = value("--input");
      if (!v) return 2;
      options.input_file = v;
    } else if (arg == "--launch") {
      const char* v = value("--launch");
      if (!v) return 2;
      // Its location and battle ground go into the result line, which must stay one line.
      for (const char* c = v; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) {
          std::cerr << "kestrov: --launch: control characters are not allowed\n";
          return 2;
        }
      options.has_launch = true;
      options.launch = v;
    } else {
      std::cerr << "kestrov: unknown option " << arg << "\n" << run_options_usage();
      return 2;
    }
  }
  return 0;
}

void platform_start(const RunOptions& options) {
  PlatformState& s = State();
  s.options = options;
  s.pass = 0;
  std::unique_ptr<Backend> chosen;
  if (!options.headless) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A window is tried only when DISPLAY or WAYLAND_DISPLAY is set and not empty; every failure
    // to get one falls back to headless with a message.
    if ((!display || !*display) && (!wayland || !*wayland)) {
      std::cerr << "kestrov: no display found, running headless\n";
    } else {
      if (s.window_factory) {
        std::string error;
        chosen = s.window_factory(error);
        if (!chosen)
          std::cerr << "kestrov: cannot open a window (" << error << "), running headless\n";
      } else {
        std::cerr << "kestrov: built without the window backend, running headless\n";
      }
    }
  }
  if (!chosen) chosen = make_headless_backend();
  // Headless runs repeat exactly; a player's runs differ from each other.
  if (chosen->IsHeadless())
    rand_seed(kDefaultRandomSeed);
  else
    rand_seed_from_clock();
  set_backend(std::move(chosen));
  // Input is reset before the script is loaded, so the reset cannot drop it; a script that fails
  // to load is reported and the run goes on with the events read before the bad line.
  input_reset();
  if (!options.input_file.empty()) {
    std::string error;
    if (!input_load_script(options.input_file, error)) std::cerr << "kestrov: " << error << "\n";
  }
}

const RunOptions& run_options() { return State().options; }

void platform_release() {
  PlatformState& s = State();
  if (s.backend) s.backend->Shutdown();
}

void platform_begin_pass() {
  PlatformState& s = State();
  // The pass is 0 after platform_start, so the first pass is 1, the first frame a script may name.
  ++s.pass;
  backend().BeginPass(s.pass);
}

int64_t platform_pass() { return State().pass; }

bool platform_frames_done() {
  const PlatformState& s = State();
  // With --frames 3 this becomes true once the third pass has begun; a count of 0 or less never
  // ends the run.
  return s.options.frames > 0 && s.pass >= s.options.frames;
}

void set_window_backend_factory(WindowBackendFactory factory) { State().window_factory = factory; }

void set_platform_log_hook(PlatformLogHook hook) { State().log_hook = hook; }

// Without a hook a line goes to the error stream with the program's prefix.
void platform_log(const std::string& line) {
  if (State().log_hook)
    State().log_hook(line);
  else
    std::cerr << "kestrov: " << line << "\n";
}
