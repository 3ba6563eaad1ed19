// The fixture of the tests on the demo location's battles: the battle fixture with the demo's
// data and resources copied in and its definitions read, and a battle scene loaded under a launch
// string.
#pragma once

#include <string>

#include "../game/demo_fixture.h"
#include "battle_fixture.h"
#include "defs/launch.h"
#include "model/data_model.h"
#include "model/launch.h"
#include "platform/system.h"

class DemoBattleTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The demo's own types in place of the fixture's.
    object_types.ObjectTypes.Clear();
    combat_droid_types.CombatDroidTypes.Clear();
    weapon_types = WeaponTypesState{};
    LoadDemoLocation(dir_.path());
    EnableWorldPhysics(1);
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

  // Loads the battle afresh, as a run of the program would: the same unit numbers and seed.
  void Start(const std::string& scene, const std::string& launch_parameters, uint64_t seed) {
    battle_values.droid_name_counter = 1000;
    rand_seed(seed);
    Load(scene, launch_parameters);
  }
};
