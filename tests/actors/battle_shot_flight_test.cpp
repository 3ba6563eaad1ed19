// Battle shots fly and land through the one shot update: a combat droid's shot hits the unit it
// was aimed at, and its damage follows the battle's own rule.
#include "actors/shots.h"
#include "battle/battle_fixture.h"
#include "battle/battle_shots.h"
#include "model/shots.h"

namespace {

class BattleShotFlightTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    GunType& gun = weapon_types.GunTypes.FindOrAdd("gun");
    gun.accuracy = 100;
    gun.speed = 20;
    gun.damage = 10;
    gun.max_dist = 20;
    AmmoType& ammo = weapon_types.AmmoTypes.FindOrAdd("slug");
    ammo.type = "bullet";
    ammo.add_damage = 2;
    DroidType("plain", false).ammo = "slug";
    shooter_ = Spawn(1, "plain", 1, 3, 3.0f);
    target_ = Spawn(2, "plain", 6, 3, 100.0f);
  }
  std::string shooter_, target_;
};

TEST_F(BattleShotFlightTest, AUnitsShotFliesToItsTargetAndTakesLifeByTheShootersLife) {
  ASSERT_GT(FireBattleUnitShot({Unit(shooter_).unit_number, 0, 0, Unit(target_).unit_number, 0}),
            0);
  int frames = 0;
  while (!shots.Shots.Empty() && frames < 100) {
    UpdateShots();
    ++frames;
  }
  EXPECT_LT(frames, 15) << "about 176 world units at 20 a frame";
  const BattleUnit& t = Unit(target_);
  // (10 + 2 - 2 armour, give or take a tenth of 12) x the shooter's life 3.
  EXPECT_GE(t.life, 100.0f - 3 * 11.2f - 1e-3f);
  EXPECT_LE(t.life, 100.0f - 3 * 8.8f + 1e-3f);
  EXPECT_EQ(t.hit_flash, 1);
  EXPECT_EQ(t.last_hit_type, "bullet");
  EXPECT_FLOAT_EQ(Unit(shooter_).life, 3.0f);
}

}  // namespace
