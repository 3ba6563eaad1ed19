// The demo's turrets through the whole frame loop: the dungeon's pop-up gun in the east corridor
// rises when the hero comes into its sight, turns to him and fires on its reload cycle; the town's
// watch post never fires on its own people and shows its health bar to a hero close by.
#include <set>

#include "defs/engine_config.h"
#include "demo_fixture.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "model/actors.h"
#include "model/shots.h"
#include "model/turrets.h"

namespace {

class DemoTurretsTest : public DemoLocationTest {
 protected:
  void Start(const std::string& scene) {
    LoadEngineConfig();
    CreateCamera(1, 0, 0, 100, 100);  // the main camera
    world_values.scene_name = scene;
    StartFirstGame();
  }
  static Actor& Hero() { return *actors.Actors.Find(actors.hero_actor_name); }
  static void PutHero(float x, float y, float z) {
    Actor& hero = Hero();
    MoveEntity2(hero.phys_entity, x, y, z, kSpaceWorld);
    hero.x = x, hero.y = y, hero.z = z;
  }
};

TEST_F(DemoTurretsTest, TheCorridorGunRisesTurnsToTheHeroAndFiresOnItsCycle) {
  Start("dungeon.scn");
  const Turret& gun = *turrets.Turrets.Find("east_corridor_gun");
  EXPECT_EQ(gun.deployed, 0);
  EXPECT_FLOAT_EQ(gun.y, -3);
  for (int i = 0; i < 30; ++i) RunFramePass();
  EXPECT_EQ(gun.deployed, 0) << "the hero is in the hall, out of its sight";
  EXPECT_EQ(gun.target_entity, 0);

  // The hero steps into the corridor, ahead of the gun and off to its side.
  std::set<std::string> fired;
  int rising = 0, first_shot = 0;
  for (int i = 1; i <= 120; ++i) {
    PutHero(200, 12, -110);
    const int64_t before = shots.Shots.Size();
    RunFramePass();
    if (gun.deployed == 0 && gun.target_entity != 0) ++rising;
    Map<Shot>& all = shots.Shots;
    for (all.Reset(); const Shot* s = all.Next();)
      if (s->shooter_kind == "turret") fired.insert(all.CurrentKey());
    if (!first_shot && shots.Shots.Size() > before && !fired.empty()) first_shot = i;
  }
  EXPECT_EQ(gun.target_entity, Hero().model_entity);
  EXPECT_EQ(gun.deployed, 1);
  EXPECT_NEAR(gun.y, 0, 0.11f) << "risen by 3 at 0.1 a frame";
  EXPECT_GE(rising, 30);
  // The head turned to the hero: the gun point, straight ahead at first, swung toward him.
  EXPECT_GT(EntityX(gun.gun_entity), gun.x + 3);
  EXPECT_GE(fired.size(), 2u) << "the laser's delay of 15 gives a shot every 16 frames";
  EXPECT_GT(first_shot, rising);
}

TEST_F(DemoTurretsTest, TheTownWatchPostNeverFiresOnItsOwnPeopleAndShowsItsBarNearby) {
  Start("town.scn");
  const Turret& post = *turrets.Turrets.Find("gate_watch");
  EXPECT_EQ(post.deployed, 1);
  PutHero(60, 10, 200);
  for (int i = 0; i < 60; ++i) {
    PutHero(60, 10, 200);
    RunFramePass();
  }
  EXPECT_EQ(post.target_entity, 0);
  EXPECT_TRUE(shots.Shots.Empty());
  EXPECT_FALSE(Model().billboard_groups.at(post.lifebar_fill).hidden);
  EXPECT_FALSE(Model().billboard_groups.at(post.lifebar_frame).hidden);
}

}  // namespace
