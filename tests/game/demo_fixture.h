// The fixture of the tests that load the demo location: the scene tests' headless engine with the
// demo's data and resources copied into the working folder, its resources registered and its
// definitions read.
#pragma once

#include <filesystem>
#include <string>

#include "defs/definitions.h"
#include "game/startup.h"
#include "scene/scene_fixture.h"

class DemoLocationTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    kengine::engine_model_reset();  // only the demo location's resources
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, dir_ / folder,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    ReadResourcesFile();
    Parse3DScripts();
    LoadDefinitionFiles();
  }
};
