/*
 * Loads the game's own data folder through the chain of definition loaders and checks three
 * things: no error line in the log, every name that the program or one file uses of another is
 * defined, and every icon is a loaded sprite. The fixture copies the data into its working folder
 * and links the resources folder, so relative paths resolve while SetUp runs the loaders in order.
 * The tests only read the maps that were filled.
 */
#include <filesystem>

#include "core/data_file.h"
#include "defs/actor_types.h"
#include "defs/combat_droid_types.h"
#include "defs/commander_skills.h"
#include "defs/enhancement_properties.h"
#include "defs/launch.h"
#include "defs/loot_table.h"
#include "defs/object_types.h"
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
    // The recursive copy lets the loaders read the real files under a relative data path.
    std::filesystem::copy(std::string(KESTROV_SOURCE_DIR) + "/game/data", dir_ / "data",
                          std::filesystem::copy_options::recursive);
    // The icons of guns, enhancements and townspeople are sprites, fetched while loading.
    std::filesystem::create_directory_symlink(std::string(KESTROV_SOURCE_DIR) + "/game/resources",
                                              dir_ / "resources");
    StartHeadless();
    StartMedia();
    // Both cache paths are set before the first loader runs, since loading fetches sprites and
    // sounds.
    resource_cache.sprites = "resources\\sprites";
    resource_cache.sounds = "resources\\sounds";
    // The townspeople's models are object types.
    LoadDefaultObjectType();
    LoadObjectTypeIndex();
    LoadObjectTypeFiles();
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

// Empty and "none" both mean no reference, so such names are not collected.
bool Named(const std::string& name) { return !name.empty() && name != "none"; }

// What the program names on its own (the heroes, the hero weapons, the launch string's droids and
// skills) is defined, and the references between these files resolve.
TEST_F(DemoDataTest, DefinesWhatTheGameAndTheOtherFilesName) {
  EXPECT_EQ(Missing(actor_types.ActorTypes, {"human", "hero_droid", "race_flyer_1", "hero_camera"}),
            Texts{});

  Texts guns, ammo, droids, skills, scripts, quests, models;
  FixedArray<HeroWeapon> weapons = BuiltInHeroWeapons();
  // Hero weapon slots are read from 1 to 4.
  for (int slot = 1; slot <= 4; ++slot) ammo.push_back(weapons[slot].ammo);
  Map<NumberKeyAction> actions = BuiltInNumberKeyActions();
  for (actions.Reset(); NumberKeyAction* action = actions.Next();)
    if (action->action == "set_weapon") guns.push_back(action->gun);
  // kDroidTypeList is a comma-separated text whose fields are numbered from 1.
  for (int64_t n = 1; n <= CountFields(kDroidTypeList, ","); ++n)
    droids.push_back(TextField(kDroidTypeList, n, ","));
  // Splitting the built-in launch string fills launch's two skill-code maps, and the keys of both
  // maps are the skill names.
  SplitLaunchParameters(BuiltInLaunchParameters());
  for (Map<SkillCode>* codes : {&launch.CommanderSkillCodes1, &launch.CommanderSkillCodes2})
    for (codes->Reset(); codes->Next();) skills.push_back(codes->CurrentKey());

  // Every walk starts at the first element, whatever lookup made another one current before.
  int64_t visited = 0;
  auto& actor_types_map = actor_types.ActorTypes;
  for (actor_types_map.Reset(); ActorType* type = actor_types_map.Next(); ++visited)
    for (const ActorTypeGun& gun : type->guns)
      if (Named(gun.gun_name)) guns.push_back(gun.gun_name);
  // Equal counts show that Reset starts the walk at the first element.
  EXPECT_EQ(visited, actor_types_map.Size());
  visited = 0;
  auto& turret_types_map = turret_types.TurretTypes;
  for (turret_types_map.Reset(); TurretType* type = turret_types_map.Next(); ++visited) {
    guns.push_back(type->gun_type);
    ammo.push_back(type->ammo);
  }
  EXPECT_EQ(visited, turret_types_map.Size());
  visited = 0;
  auto& droid_types = combat_droid_types.CombatDroidTypes;
  for (droid_types.Reset(); CombatDroidType* type = droid_types.Next(); ++visited) {
    if (Named(type->ammo)) ammo.push_back(type->ammo);
    for (const DroidGunMount& gun : type->gun)
      if (Named(gun.gun_type)) guns.push_back(gun.gun_type);
  }
  EXPECT_EQ(visited, droid_types.Size());
  visited = 0;
  auto& npcs = npc_types.NpcTypes;
  for (npcs.Reset(); NpcType* npc = npcs.Next(); ++visited) {
    scripts.push_back(npc->script_def);
    models.push_back(npc->model);
    for (const std::string& quest : Items(npc->quests)) quests.push_back(quest);
    // Every NPC must have an ico of 1 or more.
    EXPECT_GE(npc->ico, 1) << npcs.CurrentKey() << ": its portrait";
  }
  EXPECT_EQ(visited, npcs.Size());
  // At least three NPCs are required, so these checks cannot pass on an empty map.
  EXPECT_GE(visited, 3);

  EXPECT_EQ(Missing(weapon_types.GunTypes, guns), Texts{});
  EXPECT_EQ(Missing(weapon_types.AmmoTypes, ammo), Texts{});
  EXPECT_EQ(Missing(weapon_types.GrenadeTypes, {"blast"}), Texts{});
  EXPECT_EQ(Missing(combat_droid_types.CombatDroidTypes, droids), Texts{});
  EXPECT_EQ(Missing(commander_skills.CommanderSkills, skills), Texts{});
  EXPECT_EQ(Missing(npc_types.NpcScripts, scripts), Texts{});
  EXPECT_EQ(Missing(quest_data.QuestData, quests), Texts{});
  EXPECT_EQ(Missing(quest_texts.QuestTexts, quests), Texts{});
  EXPECT_EQ(Missing(object_types.ObjectTypes, models), Texts{});
}

// The icons the definitions name are sprites of the sprite cache.
TEST_F(DemoDataTest, IconsAreLoadedSprites) {
  auto& guns = weapon_types.GunTypes;
  for (guns.Reset(); GunType* gun = guns.Next();)
    EXPECT_GE(gun->interf_ico, 1) << guns.CurrentKey();
  // Enhancement properties are indexed from 1 to kEnhancementPropertyMax, and slots with an empty
  // name are skipped.
  for (int64_t n = 1; n <= kEnhancementPropertyMax; ++n) {
    const EnhancementProperty& property = enhancement_properties.EnhancementProperties[n];
    if (!property.name.empty()) {
      EXPECT_GE(property.sprite, 1) << property.name;
    }
  }
}

}  // namespace
