// The scene reader: any bytes as a scene file of the demo location, read and placed in this
// process with the demo's definitions and resources in place. Each input's scene is torn down
// after it, so every input starts from the state of a run between two scenes, and the memory an
// input takes is given back before the next (no full start, no second run for the leak check).
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/log.h"
#include "defs/definitions.h"
#include "game/scene_loader.h"
#include "game/scene_teardown.h"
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
  // The loading screen's default picture would be decoded for every input; the picture target
  // fuzzes that decoder, here the screen shows its backdrop alone.
  std::filesystem::remove("resources/sprites/load_fon_new_game.jpg");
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
  TearDownScene();
  return 0;
}
