/*
 * Checks that CreateDataModel keeps the scene values set before it but refills the hero's weapon
 * slots and number-key actions on its own: slot 1's ammo count of 5 comes back as -1 with its gun
 * named, and slot 2 stays empty.
 */
#include "model/data_model.h"

#include "support/game_test.h"

namespace {

using DataModelTest = GameTest;

TEST_F(DataModelTest, CreatingTheDataModelKeepsWhatTheStartUpSetBefore) {
  world_values.scene_type = 2;
  world_values.scene_name = "b.scn";
  hero_values.HeroWeapons[1].ammo_count = 5;
  CreateDataModel();
  EXPECT_EQ(world_values.scene_type, 2);
  EXPECT_EQ(world_values.scene_name, "b.scn");
  // The 5 written before the call is overwritten, unlike the scene fields above.
  EXPECT_EQ(hero_values.HeroWeapons[1].ammo_count, -1);
  EXPECT_EQ(hero_values.HeroWeapons[1].gun, "Techo laser");
  EXPECT_EQ(hero_values.HeroWeapons[2].gun, "");
  EXPECT_EQ(hero_values.HeroWeapons.Size(), 10);
  EXPECT_EQ(hero_values.NumberKeyActions.Read("4").gun, "Rocket launcher");
  EXPECT_EQ(hero_values.NumberKeyActions.Read("9").action, "shield");
  EXPECT_EQ(hero_values.NumberKeyActions.Size(), 7);
}

}  // namespace
