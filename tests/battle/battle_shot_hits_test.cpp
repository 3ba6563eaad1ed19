// A battle shot's flight and what its hit does: the damage from the shooter's gun, ammunition,
// type bonus and life against the target's armour, at least 1; an electro hit stuns; a unit left
// below 1 life is destroyed; the shooter itself is never hit.
#include "battle/battle_shot_hits.h"

#include "actors/shots.h"
#include "battle/battle_shots.h"
#include "battle/unit_destruction.h"
#include "battle_fixture.h"
#include "model/shots.h"

namespace {

class BattleShotHitsTest : public BattleTest {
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

  // Fires the shooter's gun at the target and flies the shot to its end; the frames it flew. The
  // target may be taken out of the way once the shot has left.
  int FlyShot(bool target_leaves = false) {
    const int64_t number =
        FireBattleUnitShot({Unit(shooter_).unit_number, 0, 0, Unit(target_).unit_number, 0});
    EXPECT_GT(number, 0);
    if (target_leaves) DestroyBattleUnit(target_);
    int frames = 0;
    while (!shots.Shots.Empty() && frames < 500) {
      UpdateShots();
      ++frames;
    }
    return frames;
  }

  std::string shooter_, target_;
};

TEST_F(BattleShotHitsTest, AShotFliesToItsTargetAndTakesLifeByTheShootersLife) {
  const int frames = FlyShot();
  EXPECT_LT(frames, 15);  // about 176 world units at 20 a frame
  const BattleUnit& t = Unit(target_);
  // (10 + 2 - 2 armour, give or take a tenth of 12) x the shooter's life 3.
  EXPECT_GE(t.life, 100.0f - 3 * 11.2f - 1e-3f);
  EXPECT_LE(t.life, 100.0f - 3 * 8.8f + 1e-3f);
  EXPECT_EQ(t.hit_flash, 1);
  EXPECT_EQ(t.title_dirty, 1);
  EXPECT_EQ(t.last_hit_type, "bullet");
  EXPECT_EQ(t.emi_stun, 0);
  EXPECT_FLOAT_EQ(Unit(shooter_).life, 3.0f);
}

TEST_F(BattleShotHitsTest, TheDamageFollowsTheBonusAndIsAtLeastOneAndAnElectroHitStuns) {
  struct Case {
    float bonus;  // 0: none
    float defence;
    const char* kind;
    float least, most;  // life taken
  } cases[] = {
      {2.0f, 2.0f, "bullet", 3 * (24 - 2 - 2.4f), 3 * (24 - 2 + 2.4f)},
      {0.0f, 50.0f, "bullet", 1.0f, 1.0f},
      {0.0f, 50.0f, "electro", 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.defence));
    DroidType("plain", false).bonus_damage = {c.bonus > 0 ? "plain" : "", c.bonus};
    weapon_types.AmmoTypes.FindOrAdd("slug").type = c.kind;
    BattleUnit& t = Unit(target_);
    t.life = 100.0f;
    t.defence = c.defence;
    t.emi_stun = 0;
    FlyShot();
    EXPECT_GE(100.0f - t.life, c.least - 1e-3f);
    EXPECT_LE(100.0f - t.life, c.most + 1e-3f);
    if (std::string(c.kind) == "electro") {
      EXPECT_GE(t.emi_stun, 540 - 80);
      EXPECT_LE(t.emi_stun, 540 + 80);
    }
  }
}

TEST_F(BattleShotHitsTest, AUnitLeftBelowOneLifeIsDestroyedAndTheShooterIsNeverItsOwnTarget) {
  Unit(target_).life = 5.0f;
  const int64_t entries = turn_order.TurnOrder.Size();
  FlyShot();
  EXPECT_EQ(Unit(target_).life, 0.0f);
  EXPECT_EQ(turn_order.TurnOrder.Size(), entries - 1);

  // A hit on the shooter's own body does nothing to it.
  Shot shot{};
  shot.shooter = shooter_;
  shot.gun = "gun";
  shot.ammo = "slug";
  shot.hit_entity = Unit(shooter_).base_entity;
  DamageBattleUnitByShot(shot);
  EXPECT_FLOAT_EQ(Unit(shooter_).life, 3.0f);
  EXPECT_EQ(Unit(shooter_).hit_flash, 0);

  // A shooter no longer in the battle deals the least damage.
  const std::string other = Spawn(2, "plain", 6, 5, 50.0f);
  shot.shooter = "999";
  shot.hit_entity = Unit(other).base_entity;
  DamageBattleUnitByShot(shot);
  EXPECT_FLOAT_EQ(Unit(other).life, 49.0f);
}

TEST_F(BattleShotHitsTest, AShotThatMissesEndsAtItsReach) {
  const int frames = FlyShot(true);
  // 20 x 10 x 3.515 world units of reach at 20 a frame.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 36);
}

}  // namespace
