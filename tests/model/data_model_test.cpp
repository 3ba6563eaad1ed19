#include "model/data_model.h"

#include <set>
#include <vector>

#include "core/number_pools.h"
#include "game/frame_test.h"

namespace {

using DataModelTest = FrameTest;

TEST_F(DataModelTest, RunningCountersJumpOverTheNumbersOthersHold) {
  number_pools.sprite_number = 398;
  std::vector<int64_t> sprites;
  for (int i = 0; i < 3; ++i) sprites.push_back(TakeSpriteNumber());
  EXPECT_EQ(sprites, (std::vector<int64_t>{399, 451, 452}));
  EXPECT_EQ(number_pools.sprite_number, 452);

  EXPECT_EQ(TakeBillboardGroupNumber(), 11);  // "from 10": the first is 11
  number_pools.billboard_group_next = 199;
  EXPECT_EQ(TakeBillboardGroupNumber(), 301);

  number_pools.image_number = 999;
  EXPECT_EQ(TakeImageNumber(), 1001);

  int64_t counter = 0;
  // Adjacent and overlapping ranges are all passed.
  EXPECT_EQ(TakeRunningNumber(counter, {{1, 3}, {4, 6}, {5, 9}}), 10);
}

std::set<int64_t> g_alive;
bool Alive(int64_t n) { return g_alive.count(n) > 0; }

TEST_F(DataModelTest, WrappingPoolsSkipLiveNumbersAndNeverHandOutTheCarryMaterial) {
  NumberPools& p = number_pools;
  std::set<int64_t> seen;
  for (int i = 0; i < 1200; ++i)
    seen.insert(TakeWrappingNumber(p.instance_material_next, p.instance_material_first,
                                   p.instance_material_last));
  EXPECT_EQ(*seen.begin(), 2501);
  EXPECT_EQ(*seen.rbegin(), 2999);
  EXPECT_EQ(seen.count(p.carry_material), 0u);

  int64_t next = 10;
  g_alive = {12, 13};
  std::vector<int64_t> taken;
  for (int i = 0; i < 4; ++i) taken.push_back(TakeWrappingNumber(next, 10, 14, Alive));
  EXPECT_EQ(taken, (std::vector<int64_t>{11, 14, 11, 14}));

  // All alive: the oldest is reused.
  g_alive = {11, 12, 13, 14};
  next = 12;
  EXPECT_EQ(TakeWrappingNumber(next, 10, 14, Alive), 13);
}

TEST_F(DataModelTest, CreatingTheDataModelKeepsWhatTheStartUpSetBefore) {
  world_values.scene_type = 2;
  world_values.scene_name = "b.scn";
  hero_values.HeroWeapons[1].ammo_count = 5;
  CreateDataModel();
  EXPECT_EQ(world_values.scene_type, 2);
  EXPECT_EQ(world_values.scene_name, "b.scn");
  EXPECT_EQ(hero_values.HeroWeapons[1].ammo_count, -1);
  EXPECT_EQ(hero_values.HeroWeapons[1].gun, "Techo laser");
  EXPECT_EQ(hero_values.HeroWeapons[2].gun, "");
  EXPECT_EQ(hero_values.HeroWeapons.Size(), 10);
  EXPECT_EQ(hero_values.NumberKeyActions.Read("4").gun, "Rocket launcher");
  EXPECT_EQ(hero_values.NumberKeyActions.Read("9").action, "shield");
  EXPECT_EQ(hero_values.NumberKeyActions.Size(), 7);
}

}  // namespace
