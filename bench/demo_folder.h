// A copy of the demo location for the benchmarks to work in, on the headless backend, with the
// definitions loaded once.
#pragma once

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/game_state.h"
#include "platform/engine.h"
#include "platform/engine/model.h"
#include "platform/media/media.h"
#include "platform/platform.h"

class DemoFolder {
 public:
  DemoFolder() {
    path_ = std::filesystem::temp_directory_path() / "kestrov-bench-demo";
    // Any copy left from an earlier run is removed first, so game/data and game/resources are
    // always copied fresh.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, path_ / folder,
                            std::filesystem::copy_options::recursive);
    std::filesystem::current_path(path_);
    RunOptions options;
    options.headless = true;
    // The headless platform starts before the engine model is reset and the resources, scripts and
    // definitions are read into the copy.
    platform_start(options);
    media_release();
    kengine::engine_model_reset();
    ResetGameState();
    ReadResourcesFile();
    Parse3DScripts();
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
    LoadDefinitionFiles();
  }

 private:
  std::filesystem::path path_;
};

// LoadSceneFile works from world_values.scene_name, so the name must be set before the call.
inline void LoadDemoScene(const char* scene) {
  world_values.scene_name = scene;
  LoadSceneFile();
}
