// A copy of the demo location for a bench to run in: the game folder copied into a temporary
// folder of the bench's own and made the working folder, the headless platform started with an
// empty engine, the resources registered and the definitions read.
#pragma once

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "game/startup.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"

// The folder's path.
inline std::filesystem::path OpenDemoFolder(const std::string& name) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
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
