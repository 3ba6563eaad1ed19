// The benchmarks' copy of the demo location: the game folder copied into a temporary folder of the
// given name, made the working folder, on the headless backend with the definitions loaded. Gives
// the folder's path.
#pragma once

#include <time.h>

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "game/startup.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"

inline std::filesystem::path OpenDemoLocation(const std::string& folder_name) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / folder_name;
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  for (const char* folder : {"data", "resources"})
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, path / folder,
                          std::filesystem::copy_options::recursive);
  std::filesystem::current_path(path);
  RunOptions options;
  options.headless = true;
  platform_start(options);
  media_release();
  kengine::engine_model_reset();
  ResetGameState();
  ReadResourcesFile();
  Parse3DScripts();
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
  LoadDefinitionFiles();
  return path;
}

// The calling thread's own time in milliseconds: what a frame costs, however loaded the machine.
inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
