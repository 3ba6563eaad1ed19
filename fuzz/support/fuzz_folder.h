// What every fuzz target shares: a working folder of its own that the process works in (removed at
// exit), the headless platform, and the input written as the file a reader opens.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/log.h"
#include "model/game_state.h"
#include "platform/image.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace fuzz {

inline std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

// Makes the working folder with data\ and data\scene\ and works in it from now on.
inline void EnterFolder() {
  char name[] = "/tmp/kestrov-fuzz-XXXXXX";
  if (!mkdtemp(name)) std::abort();
  Folder() = name;
  std::filesystem::create_directories(Folder() / "data" / "scene");
  std::filesystem::create_directories(Folder() / "data" / "object types");
  std::filesystem::create_directories(Folder() / "data" / "town");
  std::filesystem::current_path(Folder());
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  });
}

// The headless platform with its decoders, sprites and sound, as the start-up starts them.
inline void StartHeadless() {
  RunOptions options;
  options.headless = true;
  platform_start(options);
  image_decoders_register();
  ogg_decoder_register();
  sprite_system_start();
  sound_start();
}

// Writes the input as the file the game names with "\" (relative to the working folder).
inline void WriteInput(std::string game_path, const uint8_t* data, size_t size) {
  for (char& c : game_path)
    if (c == '\\') c = '/';
  std::ofstream file(game_path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The working folder and the headless platform: what LLVMFuzzerInitialize of most targets does.
inline void Start() {
  EnterFolder();
  StartHeadless();
}

// From the program's start values, with the log off: the input as the file, then its reader.
inline void ReadFromStart(const char* game_path, const uint8_t* data, size_t size, void (*read)()) {
  ResetGameState();
  log_state.save_game_log = 0;
  WriteInput(game_path, data, size);
  read();
}

}  // namespace fuzz

// The whole target of a reader that takes one file: the input becomes that file.
#define KESTROV_FUZZ_FILE_READER(game_path, read)                           \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                      \
    fuzz::Start();                                                          \
    return 0;                                                               \
  }                                                                         \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
    fuzz::ReadFromStart(game_path, data, size, read);                       \
    return 0;                                                               \
  }
