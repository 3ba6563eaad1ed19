// A shot's launch values from its gun and ammunition, as actors, turrets and combat droids fire
// them: the damage with its critical roll, the speed and reach, the aim with the gun's spread, and
// the draws of the random source in their order, which replays depend on.
#include "actors/shot_values.h"

#include <algorithm>
#include <cmath>

#include "core/random_geometry.h"
#include "model/engine_config.h"
#include "platform/system.h"
#include "support/game_test.h"

namespace {

class ShotValuesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    rand_seed(11);
    GunType& gun = weapon_types.GunTypes.FindOrAdd("Blaster");
    gun.damage = 10, gun.speed = 20, gun.max_dist = 400, gun.accuracy = 100;
    AmmoType& bolt = weapon_types.AmmoTypes.FindOrAdd("bolt");
    bolt.add_damage = 2, bolt.add_speed = 0.5f;
  }
  static GunType& Blaster() { return weapon_types.GunTypes.FindOrAdd("Blaster"); }
  static ShotLaunch Fire(const GunBonus& bonus = {}) {
    ShotAim aim{{10, 20, 30}, 90, 0, 420};
    return GunShotValues("Blaster", "bolt", aim, bonus);
  }
};

TEST_F(ShotValuesTest, TheGunAndItsAmmunitionGiveTheNamesSpeedAndReach) {
  const ShotLaunch shot = Fire();
  EXPECT_EQ(shot.gun, "Blaster");
  EXPECT_EQ(shot.ammo, "bolt");
  EXPECT_FLOAT_EQ(shot.speed, 20.5f);
  EXPECT_FLOAT_EQ(shot.range, 400.0f);
  EXPECT_TRUE(shot.shooter.empty()) << "the shooter's to fill";
  EXPECT_EQ(shot.muzzle_entity, 0);
}

TEST_F(ShotValuesTest, TheDamageIsTheGunsAndTheAmmunitionsTimesTheFactorOfACritical) {
  struct Case {
    const char* what;
    float bonus_damage;
    int64_t crit_chance, bonus_crit_chance;
    // The configured critical factor: the rate plus up to the addition; an addition of 0 still
    // rolls up to 0.001234, as any whole one does.
    float rate, add;
    int8_t critical;
    float least, most;
  } cases[] = {
      {"gun and ammunition, a chance below the roll's range", 0, -1, 0, 2, 0, 0, 12, 12},
      {"the hero's bought damage adds", 3, -1, 0, 2, 0, 0, 15, 15},
      {"a certain critical at the rate", 0, 100, 0, 2, 0, 1, 24, 24.02f},
      {"a certain critical at the rate and up to the addition", 0, 100, 0, 1.5f, 0.5f, 1, 18, 24},
      {"the hero's bought chance makes it certain", 3, -1, 101, 2, 0, 1, 30, 30.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blaster().crit_chance = c.crit_chance;
    engine_config.max_crit_dmg_rate = c.rate;
    engine_config.max_crit_dmg_add = c.add;
    float least = 1e9f, most = -1e9f;
    for (int i = 0; i < 40; ++i) {
      const ShotLaunch shot = Fire({0, c.bonus_damage, c.bonus_crit_chance});
      EXPECT_EQ(shot.critical, c.critical);
      least = std::min(least, shot.damage);
      most = std::max(most, shot.damage);
    }
    EXPECT_GE(least, c.least - 1e-4f);
    EXPECT_LE(most, c.most + 1e-4f);
    if (c.add > 0) {
      EXPECT_GT(most - least, 1.0f) << "the addition is rolled";
    }
  }
}

TEST_F(ShotValuesTest, TheAimLiesTheDistanceAwayAlongTheHeadingAndPitchScatteredByTheSpread) {
  engine_config.actor_accur_max_shift = 0.5f;
  struct Case {
    const char* what;
    int64_t accuracy, bonus_accuracy;
    float spread;  // degrees each way
  } cases[] = {
      {"accuracy 100 flies straight", 100, 0, 0},
      {"missing accuracy scatters it", 80, 0, 10},
      {"the hero's bought accuracy makes up for it", 80, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Blaster().accuracy = c.accuracy;
    float lowest = 0, highest = 0;
    for (int i = 0; i < 60; ++i) {
      ShotAim aim{{10, 20, 30}, 90, 10, 420};
      const ShotLaunch shot = GunShotValues("Blaster", "bolt", aim, {c.bonus_accuracy, 0, 0});
      for (const float shift : {aim.heading - 90, aim.pitch - 10}) {
        lowest = std::min(lowest, shift);
        highest = std::max(highest, shift);
      }
      // The aim point lies along the heading and pitch the spread left.
      Vec3 expected = aim.from;
      MoveByAngle3D(expected[0], expected[1], expected[2], aim.heading, aim.pitch, 420);
      EXPECT_EQ(shot.aim, expected);
    }
    EXPECT_GE(lowest, -c.spread - 0.1f);
    EXPECT_LE(highest, c.spread + 0.1f);
    if (c.spread > 0) {
      EXPECT_LT(lowest, -2.0f) << "spread both ways";
      EXPECT_GT(highest, 2.0f);
    }
  }
  // Straight, but for the hundredths of a degree a spread of 0 still rolls: 420 along +x from
  // (10, 20, 30), with the move's degree factor.
  Blaster().accuracy = 100;
  ShotAim aim{{10, 20, 30}, 90, 0, 420};
  const ShotLaunch shot = GunShotValues("Blaster", "bolt", aim, {});
  const float radians = 90 * 0.01745f;
  EXPECT_NEAR(shot.aim[0], 10 + 420 * std::sin(radians), 0.05f);
  EXPECT_NEAR(shot.aim[1], 20, 0.05f);
  EXPECT_NEAR(shot.aim[2], 30 - 420 * std::cos(radians), 0.05f);
}

// The scripted runs and battles replay only while every shot draws the same numbers in the same
// order: the heading's spread, the pitch's, the critical roll and, for a critical, its factor.
TEST_F(ShotValuesTest, ItDrawsTheSpreadsThenTheCriticalRollThenTheFactorAndNothingElse) {
  Blaster().accuracy = 70;
  Blaster().crit_chance = 50;
  engine_config.actor_accur_max_shift = 0.3f;
  engine_config.max_crit_dmg_rate = 1.5f;
  engine_config.max_crit_dmg_add = 0.75f;
  int criticals = 0;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    rand_seed(seed);
    ShotAim aim{{0, 0, 0}, 45, 5, 100};
    const ShotLaunch shot = GunShotValues("Blaster", "bolt", aim, {5, 1, 0});
    const int64_t after = rand_upto(1000000);

    rand_seed(seed);
    const float spread = 0.3f * 25;
    const float heading = 45 + RollSignedFloat(spread);
    const float pitch = 5 + RollSignedFloat(spread);
    float damage = 13;
    const bool critical = 50 >= rand_upto(100);
    if (critical) damage *= RollFloat(0.75f) + 1.5f;
    EXPECT_EQ(aim.heading, heading);
    EXPECT_EQ(aim.pitch, pitch);
    EXPECT_EQ(shot.critical, critical ? 1 : 0);
    EXPECT_EQ(shot.damage, damage);
    EXPECT_EQ(rand_upto(1000000), after) << "no draw more or less";
    criticals += critical ? 1 : 0;
  }
  EXPECT_GT(criticals, 0);
  EXPECT_LT(criticals, 30);
}

}  // namespace
