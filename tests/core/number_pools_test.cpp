// The engine-number pools: running counters never hand out a number that another pool of the same
// kind holds or will hold, however far either grows; wrapping pools skip the numbers still alive.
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

  // The first numbers of each counter are the documented ones.
  EXPECT_EQ(TakeCameraNumber(), 3);
  EXPECT_EQ(TakeActorCameraNumber(), 21);
  EXPECT_EQ(TakeEntityNumber(), 2);
  EXPECT_EQ(TakeActorEntityNumber(), 8001);
  EXPECT_EQ(TakeMaterialNumber(), 2);
  EXPECT_EQ(TakeInterfaceMaterialNumber(), 2001);
  EXPECT_EQ(TakeActorMaterialNumber(), 8001);
  EXPECT_EQ(TakeLightNumber(), 1);
  EXPECT_EQ(TakeActorLightNumber(), 8001);
  EXPECT_EQ(TakeSceneTextureNumber(), 1);
  EXPECT_EQ(TakeInterfaceTextureNumber(), 2001);
  EXPECT_EQ(TakeSceneMeshNumber(), 1);
  EXPECT_EQ(TakeActorMeshNumber(), 8001);
}

TEST_F(NumberPoolsTest, SceneCountersPassTheFixedPoolsAndNeverReachTheActorModels) {
  struct Case {
    int64_t counter;
    int64_t entity, material, texture, mesh, light;
  } cases[] = {
      {1, 2, 2, 2, 2, 2},
      {1998, 1999, 1999, 1999, 1999, 1999},
      {1999, 2000, 4001, 4001, 2000, 2000},  // interface materials and textures 2000 ... 2499
      {2499, 4001, 4001, 4001, 4001, 2500},  // instance, shot and ring pools 2500 ... 4000
      {3998, 4001, 4001, 4001, 4001, 4000},  // the teleport light 3999
      {4999, 5000, 5000, 5000, 5000, 6001},  // temporary lights 5000 ... 6000
      // Actor models from 8000 (textures have no actor counter; the flash texture is 9000).
      {7999, 100000, 100000, 8000, 100000, 100000},
      {8999, 100000, 100000, 9001, 100000, 100000},
  };
  for (const Case& c : cases) {
    NumberPools& p = number_pools;
    p.entity_number = p.material_number = p.texture_number = p.mesh_number = p.light_number =
        c.counter;
    EXPECT_EQ(TakeEntityNumber(), c.entity) << c.counter;
    EXPECT_EQ(TakeMaterialNumber(), c.material) << c.counter;
    EXPECT_EQ(TakeSceneTextureNumber(), c.texture) << c.counter;
    EXPECT_EQ(TakeSceneMeshNumber(), c.mesh) << c.counter;
    EXPECT_EQ(TakeLightNumber(), c.light) << c.counter;
  }
  for (int64_t fixed : {2500, 3000, 3001, 4000})
    EXPECT_FALSE(IsSceneNumber(NumberKind::kMaterial, fixed)) << fixed;
  EXPECT_FALSE(IsSceneNumber(NumberKind::kTexture, 9000));
  EXPECT_FALSE(IsSceneNumber(NumberKind::kLight, 3999));
  EXPECT_FALSE(IsSceneNumber(NumberKind::kCamera, 1));
  EXPECT_FALSE(IsSceneNumber(NumberKind::kCamera, 20));
  EXPECT_TRUE(IsSceneNumber(NumberKind::kCamera, 19));
}

// A scene of 7,000 objects and then actors: no entity number is handed out twice, and the actors
// still start at 8001. Both counters then grow far past the actor region, in turns, still apart.
TEST_F(NumberPoolsTest, SceneAndActorNumbersNeverMeetWhateverTheSceneSize) {
  std::set<int64_t> scene, actors;
  for (int i = 0; i < 7000; ++i) scene.insert(TakeEntityNumber());
  EXPECT_EQ(scene.size(), 7000u);
  EXPECT_EQ(TakeActorEntityNumber(), 8001);
  actors.insert(8001);
  for (int round = 0; round < 40; ++round) {
    for (int i = 0; i < 9000; ++i) scene.insert(TakeEntityNumber());
    for (int i = 0; i < 6000; ++i) actors.insert(TakeActorEntityNumber());
  }
  EXPECT_EQ(scene.size(), 7000u + 40 * 9000);
  EXPECT_EQ(actors.size(), 1u + 40 * 6000);
  for (int64_t n : actors) {
    ASSERT_EQ(scene.count(n), 0u) << n;
    ASSERT_TRUE(IsPoolNumber(NumberKind::kEntity, &NumberPools::hero_model_entity_number, n));
    ASSERT_FALSE(IsSceneNumber(NumberKind::kEntity, n)) << n;
  }
  for (int64_t n : scene) {
    ASSERT_TRUE(n < 2500 || n > 4000) << n;
    ASSERT_TRUE(IsSceneNumber(NumberKind::kEntity, n)) << n;
  }
  EXPECT_GT(*scene.rbegin(), 300000);
  EXPECT_GT(*actors.rbegin(), 100000);
}

// Over the whole number line every number has at most one owner among the running counters of its
// kind.
TEST_F(NumberPoolsTest, EachNumberHasAtMostOneOwner) {
  const std::vector<std::pair<NumberKind, std::vector<PoolCounter>>> kinds = {
      {NumberKind::kCamera, {&NumberPools::camera_number, &NumberPools::actor_camera_number}},
      {NumberKind::kEntity, {&NumberPools::entity_number, &NumberPools::hero_model_entity_number}},
      {NumberKind::kMaterial,
       {&NumberPools::material_number, &NumberPools::interface_material_number,
        &NumberPools::actor_material_number}},
      {NumberKind::kTexture,
       {&NumberPools::texture_number, &NumberPools::interface_texture_number}},
      {NumberKind::kMesh, {&NumberPools::mesh_number, &NumberPools::hero_model_mesh_number}},
      {NumberKind::kLight, {&NumberPools::light_number, &NumberPools::actor_light_number}},
  };
  for (const auto& [kind, counters] : kinds) {
    for (int64_t n = 0; n < 1500000; n += n < 110000 ? 1 : 997) {
      int owners = 0;
      for (PoolCounter counter : counters) owners += IsPoolNumber(kind, counter, n) ? 1 : 0;
      ASSERT_LE(owners, 1) << static_cast<int>(kind) << " " << n;
    }
  }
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

}  // namespace
