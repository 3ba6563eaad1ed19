#include <filesystem>

#include "core/data_file.h"
#include "defs/actor_types.h"
#include "defs/combat_droid_types.h"
#include "defs/commander_skills.h"
#include "defs/enhancement_properties.h"
#include "defs/launch.h"
#include "defs/loot_table.h"
#include "defs/town_data.h"
#include "defs/turret_animations.h"
#include "defs/turret_types.h"
#include "defs/weapon_types.h"
#include "loaders_fixture.h"
#include "model/data_model.h"
#include "model/defs/npc_types.h"
#include "model/defs/quest_data.h"
#include "model/defs/quest_texts.h"

namespace {

class DemoDataTest : public LoadersTest {
 protected:
  void SetUp() override {
    LoadersTest::SetUp();
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/data", dir_ / "data",
                          std::filesystem::copy_options::recursive);
    LoadActorTypes();
    LoadTurretTypes();
    LoadTurretAnimations();
    LoadWeaponTypes();
    LoadEnhancementProperties();
    LoadLootTable();
    LoadCombatDroidTypes();
    LoadCommanderSkills();
    LoadTownData();
  }
};

TEST_F(DemoDataTest, LoadsWithoutErrors) { EXPECT_EQ(ErrorLines(), Texts{}); }

template <class T>
Texts Missing(Map<T>& map, const Texts& names) {
  Texts missing;
  for (const std::string& name : names)
    if (!map.Find(name)) missing.push_back(name);
  return missing;
}

bool Named(const std::string& name) { return !name.empty() && name != "none"; }

// What the program names on its own (the heroes, the hero weapons, the launch string's droids and
// skills) is defined, and the references between these files resolve.
TEST_F(DemoDataTest, DefinesWhatTheGameAndTheOtherFilesName) {
  EXPECT_EQ(Missing(actor_types.ActorTypes, {"human", "hero_droid", "race_flyer_1", "hero_camera"}),
            Texts{});

  Texts guns, ammo, droids, skills, scripts, quests;
  FixedArray<HeroWeapon> weapons = BuiltInHeroWeapons();
  for (int slot = 1; slot <= 4; ++slot) ammo.push_back(weapons[slot].ammo);
  Map<NumberKeyAction> actions = BuiltInNumberKeyActions();
  for (actions.Reset(); NumberKeyAction* action = actions.Next();)
    if (action->action == "set_weapon") guns.push_back(action->gun);
  for (int64_t n = 1; n <= CountFields(kDroidTypeList, ","); ++n)
    droids.push_back(TextField(kDroidTypeList, n, ","));
  SplitLaunchParameters(BuiltInLaunchParameters());
  for (Map<SkillCode>* codes : {&launch.CommanderSkillCodes1, &launch.CommanderSkillCodes2})
    for (codes->Reset(); codes->Next();) skills.push_back(codes->CurrentKey());

  for (auto& types = actor_types.ActorTypes; ActorType* type = types.Next();)
    for (const ActorTypeGun& gun : type->guns)
      if (Named(gun.gun_name)) guns.push_back(gun.gun_name);
  for (auto& types = turret_types.TurretTypes; TurretType* type = types.Next();) {
    guns.push_back(type->gun_type);
    ammo.push_back(type->ammo);
  }
  for (auto& types = combat_droid_types.CombatDroidTypes; CombatDroidType* type = types.Next();) {
    if (Named(type->ammo)) ammo.push_back(type->ammo);
    for (const DroidGunMount& gun : type->gun)
      if (Named(gun.gun_type)) guns.push_back(gun.gun_type);
  }
  for (auto& types = npc_types.NpcTypes; NpcType* npc = types.Next();) {
    scripts.push_back(npc->script_def);
    for (const std::string& quest : Items(npc->quests)) quests.push_back(quest);
  }

  EXPECT_EQ(Missing(weapon_types.GunTypes, guns), Texts{});
  EXPECT_EQ(Missing(weapon_types.AmmoTypes, ammo), Texts{});
  EXPECT_EQ(Missing(weapon_types.GrenadeTypes, {"blast"}), Texts{});
  EXPECT_EQ(Missing(combat_droid_types.CombatDroidTypes, droids), Texts{});
  EXPECT_EQ(Missing(commander_skills.CommanderSkills, skills), Texts{});
  EXPECT_EQ(Missing(npc_types.NpcScripts, scripts), Texts{});
  EXPECT_EQ(Missing(quest_data.QuestData, quests), Texts{});
  EXPECT_EQ(Missing(quest_texts.QuestTexts, quests), Texts{});
}

}  // namespace
