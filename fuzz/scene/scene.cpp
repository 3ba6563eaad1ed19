// The scene reader: any bytes as a scene file of the demo location, loaded over the previous one
// (teardown included), with the demo's definitions and resources in place.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/log.h"
#include "defs/definitions.h"
#include "game/scene_loader.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "support/fuzz_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterFolder();
  for (const char* folder : {"data", "resources"})
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, folder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  fuzz::StartHeadless();
  ResetGameState();
  log_state.save_game_log = 0;
  ReadResourcesFile();
  Parse3DScripts();
  EnableWorldPhysics(1);
  EnableWorldCollisions(1);
  LoadDefinitionFiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty scene file ends the program by design.
  if (size < 1) return 0;
  fuzz::WriteInput("data\\scene\\fuzzed.scn", data, size);
  world_values.scene_name = "fuzzed.scn";
  LoadSceneFile();
  return 0;
}
