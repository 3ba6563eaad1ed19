// The engine-number pools: running counters jump over the numbers others hold, wrapping pools skip
// the numbers still alive.
#include "core/number_pools.h"

#include <set>
#include <vector>

#include "support/game_test.h"

namespace {

using NumberPoolsTest = GameTest;

TEST_F(NumberPoolsTest, RunningCountersJumpOverTheNumbersOthersHold) {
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

TEST_F(NumberPoolsTest, WrappingPoolsSkipLiveNumbersAndNeverHandOutTheCarryMaterial) {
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

TEST_F(NumberPoolsTest, SceneNumbersNeverLandOnNumbersThatOutliveTheScene) {
  number_pools.interface_texture_number = 2003;
  struct Case {
    int64_t counter;
    int64_t texture, mesh;
  } cases[] = {
      {1, 2, 2},
      {1999, 2000, 2000},
      {2000, 2004, 2001},      // interface textures 2001 ... 2003
      {2499, 4001, 4001},      // instance, shot and ring pools 2500 ... 4000
      {7999, 100000, 100000},  // actor models and the shared muzzle-flash texture
  };
  for (const Case& c : cases) {
    number_pools.texture_number = number_pools.mesh_number = c.counter;
    EXPECT_EQ(TakeSceneTextureNumber(), c.texture) << c.counter;
    EXPECT_EQ(TakeSceneMeshNumber(), c.mesh) << c.counter;
    EXPECT_FALSE(IsHeldNumber(c.texture, HeldTextureNumbers())) << c.counter;
    EXPECT_FALSE(IsHeldNumber(c.mesh, HeldMeshNumbers())) << c.counter;
  }
  EXPECT_TRUE(IsHeldNumber(2002, HeldTextureNumbers()));
  EXPECT_TRUE(IsHeldNumber(3000, HeldMeshNumbers()));
}

}  // namespace
