// Battle shots: the queue per armed slot, the projectile a due entry makes, the line of fire and
// the shot camera.
#include "battle/battle_shots.h"

#include <cmath>

#include "battle/line_of_fire.h"
#include "battle/shot_camera.h"
#include "battle/unit_destruction.h"
#include "battle_fixture.h"
#include "core/number_pools.h"
#include "model/shots.h"
#include "scene/object_entities.h"

namespace {

class BattleShotsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    GunType& gun = weapon_types.GunTypes.FindOrAdd("gun");
    gun.accuracy = 100;
    gun.speed = 3;
    gun.damage = 10;
    AmmoType& ammo = weapon_types.AmmoTypes.FindOrAdd("cased");
    ammo.add_speed = 0.5f;
    ammo.add_damage = 2;
    DroidType("plain", false).ammo = "cased";
  }
};

TEST_F(BattleShotsTest, OneQueuedShotPerArmedSlotTenFramesApartTheLastWithTheCamera) {
  CombatDroidType& t = DroidType("two_guns", false);
  t.gun[2] = {"gun", 0, 0, 0};
  const std::string shooter = Spawn(1, "two_guns", 1, 1);
  Unit(shooter).target = 1234;
  QueueBattleUnitShots(Unit(shooter).unit_number, 1);
  std::vector<PendingShot> queue = Items(battle_shots.PendingShots);
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].slot, 0);
  EXPECT_EQ(queue[0].delay, 0);
  EXPECT_EQ(queue[0].camera, 0);
  EXPECT_EQ(queue[1].slot, 2);
  EXPECT_EQ(queue[1].delay, 20);
  EXPECT_EQ(queue[1].camera, 1);
  EXPECT_EQ(queue[1].target, 1234);
  EXPECT_EQ(queue[1].shooter, Unit(shooter).unit_number);

  DroidType("unarmed", false).gun[0].gun_type = "none";
  QueueBattleUnitShots(std::stoll(Spawn(2, "unarmed", 6, 1)), 1);
  EXPECT_EQ(battle_shots.PendingShots.Size(), 2);
}

TEST_F(BattleShotsTest, ADueShotFliesFromTheMuzzleTowardTheTargetsBody) {
  DroidPartType& barrel = DroidType("plain", false).attach_gun.Append();
  barrel.object_type = "part";
  barrel.moving.FindOrAdd("make_shot") = "recoil";
  barrel.moving_mode = 12;
  const std::string shooter = Spawn(1, "plain", 1, 3);
  const std::string target = Spawn(2, "plain", 6, 3);
  const int64_t before = number_pools.shot_number_next;
  const int64_t number =
      FireBattleUnitShot({Unit(shooter).unit_number, 0, 0, Unit(target).unit_number, 0});
  EXPECT_EQ(number, before + 1);
  const Shot* shot = shots.Shots.Find(std::to_string(number));
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->shooter, shooter);
  EXPECT_EQ(shot->shooter_kind, "comb_droid");
  EXPECT_EQ(shot->gun, "gun");
  EXPECT_EQ(shot->ammo, "cased");
  EXPECT_FLOAT_EQ(shot->range, 175.75f);
  EXPECT_FLOAT_EQ(shot->speed, 3.5f);
  EXPECT_FLOAT_EQ(shot->life, 175.75f / 3.5f);
  EXPECT_FLOAT_EQ(shot->damage, 12.0f);
  const kengine::Vec3 muzzle = WorldPosition(Unit(shooter).weapons[0].gun_point);
  EXPECT_FLOAT_EQ(shot->start[0], muzzle.x);
  EXPECT_FLOAT_EQ(shot->pos[2], muzzle.z);
  // A gun of accuracy 100 aims along the heading: straight along +x, 5 % beyond the reach (the
  // move's degree factor 0.01745 leaves a few hundredths aside).
  EXPECT_NEAR(shot->aim[0] - shot->start[0], 184.5375f, 0.01f);
  EXPECT_NEAR(shot->aim[2], shot->start[2], 0.1f);
  EXPECT_EQ(Unit(shooter).action, "make_shot");
  const DroidPart& part = *Unit(shooter).parts.Last();
  EXPECT_EQ(part.moving, 1);
  EXPECT_EQ(part.move_kind, "recoil");
  EXPECT_EQ(part.move_frames, 12);
  EXPECT_EQ(part.move_dir, 1);
}

TEST_F(BattleShotsTest, GunsThatCannotFlyAndShotsOfTheDestroyed) {
  const std::string shooter = Spawn(1, "plain", 1, 3);
  const std::string target = Spawn(2, "plain", 6, 3);
  const PendingShot pending{Unit(shooter).unit_number, 0, 0, Unit(target).unit_number, 0};
  FireBattleUnitShot(pending);

  // A gun without speed gives a shot that ends at once rather than one that never does.
  weapon_types.GunTypes.FindOrAdd("gun").speed = -0.5f;
  const Shot& still = *shots.Shots.Find(std::to_string(FireBattleUnitShot(pending)));
  EXPECT_EQ(still.life, 0.0f);

  // Once the target (or the shooter) is destroyed the entry makes no shot.
  const int64_t count = shots.Shots.Size();
  Unit(target).life = 0.5f;
  EXPECT_EQ(FireBattleUnitShot(pending), 0);
  Unit(target).life = 5;
  Unit(shooter).life = 0;
  EXPECT_EQ(FireBattleUnitShot(pending), 0);
  EXPECT_EQ(shots.Shots.Size(), count);
}

TEST_F(BattleShotsTest, TheLineOfFireIsBlockedByWhatStandsBetween) {
  const std::string shooter = Spawn(1, "plain", 1, 3);
  const std::string between = Spawn(2, "plain", 4, 3);
  const std::string behind = Spawn(2, "plain", 6, 3);
  const std::string aside = Spawn(2, "plain", 6, 6);
  struct Case {
    std::string target;
    int64_t clear;
  } cases[] = {{"", 0}, {between, 1}, {behind, 0}, {aside, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Unit(shooter).target = c.target.empty() ? 0 : Unit(c.target).unit_number;
    battle_units.BattleUnits.Find(aside);
    EXPECT_EQ(CheckLineOfFire(shooter), c.clear);
    EXPECT_EQ(battle_units.BattleUnits.CurrentKey(), aside);
  }
}

// Where that place shows the shot: a shot away from it, nearly along +z, that the camera sees
// over the shooter.
TEST_F(BattleShotsTest, TheShotCameraStandsLevelWithTheMidpointOnTheNegativeZSide) {
  engine_config.cdrd_camshot_end_delay = 60;
  engine_config.cdrd_camshot_add_y = 30;
  const std::string a = Spawn(1, "plain", 1, 3);
  const std::string b = Spawn(2, "plain", 6, 3);
  MoveEntity2(Unit(a).base_entity, 0, 10, 0, kSpaceWorld);
  MoveEntity2(Unit(b).base_entity, 30, 10, 100, kSpaceWorld);
  StartShotCamera(Unit(a).unit_number, Unit(b).unit_number, 3005);
  const ShotCameraState& c = battle_shots.shot_camera_state;
  EXPECT_EQ(c.active, 1);
  EXPECT_EQ(c.shot, "3005");
  const float d = std::hypot(30.0f, 100.0f);
  EXPECT_NEAR(c.x, 15.0f, 1e-3);
  EXPECT_NEAR(c.y, 10.0f, 1e-3);
  EXPECT_NEAR(c.z, 50.0f - d, 1e-3);
  EXPECT_EQ(c.end_frames, 60);
  EXPECT_FLOAT_EQ(c.add_height, 30.0f);
  ASSERT_TRUE(IsCamera(number_pools.clip_camera_number));
  EXPECT_FLOAT_EQ(Model().cameras.at(number_pools.clip_camera_number).viewport_w, 100.0f);
}

// Where the first place shows no shot, the camera stands where both bodies are in its frame and
// nothing stands between it and either: a shot along +z (the first place lies behind the shooter,
// which hides the target), a shot across the first place's view with the bodies too far apart to
// both stay in its frame, a wall between the first place and the target, and a shot that misses
// and flies on, which the camera follows away from both.
TEST_F(BattleShotsTest, TheShotCameraMovesWhereItsFirstPlaceShowsNoShot) {
  Type("wall", "create,cube,1");
  struct Case {
    const char* name;
    float tx, tz;
    int64_t add_y;  // the camera's added height
    bool wall;
    bool miss;  // the shot flies past the target to the end of its range
  } cases[] = {{"along +z, level with the bodies", 0, 100, 0, false, false},
               {"across, too wide for the frame", 100, 0, 30, false, false},
               {"behind a wall", 100, 0, 30, true, false},
               {"a shot that misses and flies on", 100, 0, 30, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine_config.cdrd_camshot_add_y = k.add_y;
    const std::string a = Spawn(1, "plain", 1, 3);
    const std::string b = Spawn(2, "plain", 6, 3);
    MoveEntity2(Unit(a).base_entity, 0, 10, 0, kSpaceWorld);
    MoveEntity2(Unit(b).base_entity, k.tx, 10, k.tz, kSpaceWorld);
    int64_t wall = 0;
    if (k.wall) {
      // Across the field at z = -60, between the target and the first place at z = -100.
      wall = CreateObjectEntity("wall", -1, 0);
      ScaleEntity2(wall, 400, 200, 4, kSpaceWorld);
      MoveEntity2(wall, 50, 0, -60, kSpaceWorld);
      CreateEntityBody3(wall, kBodyStatic, 0.0f, 0.1f, 0.5f);
    }
    const float h = Unit(a).height / 2.0f + 10.0f;
    const Vec3 from{0.0f, h, 0.0f}, to{k.tx, h, k.tz};
    // Without a shot its way ends at the target; the missing one is aimed 60 units beside it and
    // ends 150 units from the muzzle.
    Vec3 end = to;
    if (k.miss) {
      Shot& shot = shots.Shots.FindOrAdd("3006");
      shot.start = from;
      shot.aim = {100.0f, h, 60.0f};
      shot.range = 150.0f;
      const float along = 150.0f / std::hypot(100.0f, 60.0f);
      end = {100.0f * along, h, 60.0f * along};
    }
    StartShotCamera(Unit(a).unit_number, Unit(b).unit_number, 3006);
    const ShotCameraState& c = battle_shots.shot_camera_state;
    const Vec3 eye{c.x, c.y + c.add_height, c.z};
    // Each body is the first thing the camera's sight meets on the way to it, and both lie in the
    // frame wherever the camera looks along the shot's way: from its start to where it ends.
    for (const auto& [unit, p] : {std::pair{a, from}, std::pair{b, to}}) {
      EXPECT_EQ(RayCollide(eye[0], eye[1], eye[2], p[0], p[1], p[2]), Unit(unit).base_entity);
      for (const Vec3& look : {from, to, end}) EXPECT_TRUE(InCameraFrame(eye, look, p));
    }
    shots.Shots.Clear();
    // Both leave the field for the next case.
    if (wall != 0) FreeEntity(wall);
    DestroyBattleUnit(a);
    DestroyBattleUnit(b);
  }
}

}  // namespace
