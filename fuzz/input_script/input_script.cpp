// The --input script reader: any bytes as the script file, then the passes of a run read the
// input it gives (keys, buttons, wheel and mouse, as the frame loop samples them).
#include <cstdint>
#include <string>

#include "platform/input.h"
#include "platform/platform.h"
#include "support/fuzz_folder.h"

namespace {

// Passes a run reads: the seeds' events lie within them.
constexpr int kPasses = 200;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunOptions options;
  options.headless = true;
  platform_start(options);  // the pass counter from 0, no script
  fuzz::WriteInput("input.txt", data, size);
  std::string error;
  const int loaded = input_load_script("input.txt", error);
  if (!loaded && error.empty()) __builtin_trap();  // a refused script says why
  for (int pass = 0; pass < kPasses; ++pass) {
    platform_begin_pass();
    input_read();
    // Keys and buttons read as up or down, whatever the script did.
    for (int key = 0; key < 256; ++key)
      if ((key_released(key) | key_held(key)) & ~1) __builtin_trap();
    for (int button = 1; button <= 3; ++button)
      if (mouse_button(button) & ~1) __builtin_trap();
    int dx = 0, dy = 0, x = 0, y = 0;
    mouse_delta(dx, dy);
    mouse_position(x, y);
    mouse_wheel();
  }
  return 0;
}
