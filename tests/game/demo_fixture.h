// The fixture of the tests that load the demo location: the scene tests' headless engine with the
// demo's data and resources copied into the working folder, its resources registered and its
// definitions read.
#pragma once

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "game/startup.h"
#include "scene/scene_fixture.h"

// Copies the demo's data and resources into the folder, registers its resources (and no others)
// and reads its definitions.
inline void LoadDemoLocation(const std::filesystem::path& folder) {
  kengine::engine_model_reset();  // only the demo location's resources
  for (const char* part : {"data", "resources"})
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + part, folder / part,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  ReadResourcesFile();
  Parse3DScripts();
  LoadDefinitionFiles();
}

// The scene tests' folder on the game tests' fixture, with the physics world on as the program
// runs it: the fixtures built on this one stay shallow.
class DemoLocationTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    PrepareSceneFolder(dir_);
    LoadDemoLocation(dir_.path());
    EnableWorldPhysics(1);
    EnableWorldCollisions(1);
  }
};
