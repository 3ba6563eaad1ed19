// The demo location started in the working folder as the program starts it, up to the first game
// in a scene: the start-up's steps that a run of the frame loop needs, in their order, on the
// headless platform with a 1024 x 768 window. Tests then run passes of the frame loop.
#pragma once

#include <filesystem>
#include <string>

#include "battle/battle_grid.h"
#include "core/number_pools.h"
#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "defs/settings.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "scene/scene_file.h"
#include "services/interface_assets.h"

// Copies the demo's data and resources into the folder.
inline void CopyDemoLocation(const std::filesystem::path& folder) {
  for (const char* part : {"data", "resources"})
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + part, folder / part,
                          std::filesystem::copy_options::recursive);
}

// Starts the scene in a folder that holds the demo location already (a later run of the program
// there, which finds what the earlier one saved); false when the scene file cannot be read.
inline bool StartCopiedDemoLocation(const std::string& scene) {
  world_values.scene_name = scene;
  if (!PreReadSceneFile()) return false;
  SetBattleGridSizes();
  CreateDataModel();
  LoadSettings();
  LoadEngineConfig();
  settings.fullscreen_mode = 0;
  image_decoders_register();
  ogg_decoder_register();
  sprite_system_start();
  sound_start();
  window_open_main(1024, 768, "demo");
  screen_open_windowed(0, 0, 0, 1024, 768, 0, kFlipNone);
  ReadResourcesFile();
  Parse3DScripts();
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  CreatePathGrid();
  LoadDefinitionFiles();
  LoadInterfaceAssets();
  StartFirstGame();
  return true;
}

// Copies the demo's data and resources into the folder and starts the scene there; false when the
// scene file cannot be read.
inline bool StartDemoLocation(const std::filesystem::path& folder, const std::string& scene) {
  CopyDemoLocation(folder);
  return StartCopiedDemoLocation(scene);
}
