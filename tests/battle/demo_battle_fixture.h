// The fixture of the tests on the demo location's battles: the battle fixture with the demo's
// data and resources copied in and its definitions read, and a battle scene loaded under a launch
// string.
#pragma once

#include <filesystem>
#include <string>

#include "battle_fixture.h"
#include "defs/definitions.h"
#include "defs/launch.h"
#include "game/startup.h"
#include "model/launch.h"

class DemoBattleTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    kengine::engine_model_reset();  // only the demo location's resources
    for (const char* folder : {"data", "resources"})
      std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/" + folder, dir_ / folder,
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
    object_types.ObjectTypes.Clear();
    combat_droid_types.CombatDroidTypes.Clear();
    weapon_types = WeaponTypesState{};
    ReadResourcesFile();
    Parse3DScripts();
    EnableWorldPhysics(1);
    LoadDefinitionFiles();
  }

  void Load(const std::string& scene, const std::string& launch_parameters) {
    launch.Team1RosterEntries.Create(7);
    launch.Team2RosterEntries.Create(7);
    launch.CommanderSkillCodes1.Clear();
    launch.CommanderSkillCodes2.Clear();
    SplitLaunchParameters(launch_parameters);
    world_values.scene_name = scene;
    LoadSceneFile();
  }
};
