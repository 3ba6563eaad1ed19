// Firing an actor's weapons: which slots are ready, the shot each one makes (its key, launch
// point, range, speed, flight, damage and critical roll), the aim with its spread, the hero's
// ammunition and bought bonuses, and the heat and reload a shot leaves.
#include "actors/firing.h"

#include <cmath>

#include "combat_fixture.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/screen_effects.h"

namespace {

// Each test has the guard, a droid of the raiders at the origin whose slots 0 and 2 are loaded
// with bolt, so its shots carry the Blaster's damage 10 plus the bolt's 2, speed 20 and reach 400.
class FiringTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    CreateActor("guard", "droid", "raiders", 0, 0, 0, 0, 0, 0);
    for (size_t slot : {0u, 2u}) Guard().weapons[slot].ammo = "bolt";
  }
  static Actor& Guard() { return ActorOf("guard"); }
  // 0.01745 is the rounded degree factor the expected aims are worked with, so they agree with the
  // shots within the tests' 0.05.
  static float Sin(float degrees) { return std::sin(degrees * 0.01745f); }
  static float Cos(float degrees) { return std::cos(degrees * 0.01745f); }
  // Shots are copied out while the map is walked with Reset and Next, so a test keeps them after
  // later calls change the map.
  static std::vector<Shot> AllShots() {
    std::vector<Shot> all;
    Map<Shot>& map = shots.Shots;
    for (map.Reset(); const Shot* s = map.Next();) all.push_back(*s);
    return all;
  }
  // The heading of the aim point seen from the actor, degrees (0 toward -z, 90 toward +x).
  static float AimHeading(const Shot& s, const Actor& a) {
    // atan2 of the x offset against the negated z offset gives 0 toward -z and 90 toward +x;
    // 57.29578 turns radians into degrees.
    return std::atan2(s.aim[0] - a.x, a.z - s.aim[2]) * 57.29578f;
  }
};

// The camera anchor stands away from the guns, so the start check shows each shot leaving its own
// slot's gun entity; heat 5 is the gun's rise, flash 3 the bolt's showtime, and life 400 / 20 = 20
// frames.
TEST_F(FiringTest, EveryReadySlotMakesItsOwnShotAndIsLeftHotAndReloading) {
  MoveEntity2(Guard().camera_anchor, 30, 5, 40, kSpaceWorld);
  FireActorWeapons("guard", 0);
  const std::vector<Shot> all = AllShots();
  ASSERT_EQ(all.size(), 2u) << "slots 0 and 2 are armed; slot 1 is not";
  EXPECT_EQ(shots.Shots.Size(), 2);
  for (size_t i : {0u, 2u}) {
    const ActorWeaponSlot& slot = Guard().weapons[i];
    EXPECT_FLOAT_EQ(slot.heat, 5.0f);
    EXPECT_EQ(slot.reload, 12);
    EXPECT_EQ(slot.flash_time, 3);
    bool found = false;
    for (const Shot& s : all) {
      // Shots are matched to slots by muzzle entity, since the order of the map says nothing about
      // the slot.
      if (s.muzzle_entity != slot.gun_entity) continue;
      found = true;
      EXPECT_EQ(s.shooter, "guard");
      EXPECT_EQ(s.shooter_kind, "actor");
      EXPECT_EQ(s.gun, "Blaster");
      EXPECT_EQ(s.ammo, "bolt");
      EXPECT_EQ(s.start, (Vec3{EntityX(slot.gun_entity), EntityY(slot.gun_entity),
                               EntityZ(slot.gun_entity)}));
      EXPECT_EQ(s.pos, s.start);
      EXPECT_FLOAT_EQ(s.range, 400.0f);
      EXPECT_FLOAT_EQ(s.speed, 20.0f);
      EXPECT_FLOAT_EQ(s.life, 20.0f);
      EXPECT_EQ(s.shell_point, slot.shell_point);
      EXPECT_EQ(s.hit_entity, 0);
      EXPECT_GT(s.entity, 0) << "with its visual";
    }
    EXPECT_TRUE(found) << "slot " << i;
  }
  // A slot reloading or too hot waits.
  FireActorWeapons("guard", 0);
  EXPECT_EQ(shots.Shots.Size(), 2);
}

// Slot 2's gun is removed, so only slot 0 can fire; with a rise of 20, heat 89.9 fires and would
// reach 109.9, held to 100, while 90 itself blocks.
TEST_F(FiringTest, ASlotFiresWithAGunNoReloadAndHeatBelowNinetyWhileTheActorLives) {
  weapon_types.GunTypes.FindOrAdd("Blaster").temp_rise = 20;
  struct Case {
    const char* what;
    const char* gun;
    int64_t reload;
    float heat, life;
    bool fires;
    float heat_after;
  } cases[] = {
      {"heat 89.9 fires, capped at 100", "Blaster", 0, 89.9f, 50, true, 100.0f},
      {"heat 90 does not fire", "Blaster", 0, 90.0f, 50, false, 90.0f},
      {"a reloading gun does not fire", "Blaster", 1, 0.0f, 50, false, 0.0f},
      {"a dead actor fires nothing", "Blaster", 0, 0.0f, 0, false, 0.0f},
      {"no gun", "none", 0, 0.0f, 50, false, 0.0f},
      {"an empty slot", "", 0, 0.0f, 50, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so each case counts only its own shot.
    shots.Shots.Clear();
    Actor& a = Guard();
    a.life = c.life;
    a.weapons[2].gun = "";
    ActorWeaponSlot& slot = a.weapons[0];
    slot.gun = c.gun;
    slot.reload = c.reload;
    slot.heat = c.heat;
    FireActorWeapons("guard", 0);
    EXPECT_EQ(shots.Shots.Size(), c.fires ? 1 : 0);
    EXPECT_FLOAT_EQ(slot.heat, c.heat_after);
  }
}

// The hero's current weapon, slot 3, holds one round: slot 0 spends it with damage 10 + 2 + 3 and
// reload 12 x 0.75 = 9, and slot 2 finds none; a count of -1 then lets both slots fire without
// changing it.
TEST_F(FiringTest, TheHeroSpendsItsCurrentWeaponsAmmunitionAndGetsItsBonuses) {
  CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
  Actor& hero = ActorOf(kHeroActorName);
  for (size_t slot : {0u, 2u}) hero.weapons[slot].ammo = "bolt";
  HeroValues& h = hero_values;
  h.hero_weapon_slot = 3;
  h.HeroWeapons[3].ammo_count = 1;
  Map<EnhancementLevel>& bonus = enhancements.EnhancementLevels;
  bonus.FindOrAdd("add_damage").value = 3;
  bonus.FindOrAdd("fire_rate").value = 25;

  FireActorWeapons(kHeroActorName, 0);
  ASSERT_EQ(shots.Shots.Size(), 1) << "one round left: the second slot stays silent";
  EXPECT_EQ(h.HeroWeapons[3].ammo_count, 0);
  EXPECT_FLOAT_EQ(AllShots()[0].damage, 10 + 2 + 3.0f);
  EXPECT_EQ(hero.weapons[0].reload, 9) << "12 less 25 %";
  EXPECT_EQ(hero.weapons[2].reload, 0);

  h.HeroWeapons[3].ammo_count = -1;
  hero.weapons[0].reload = 0;
  FireActorWeapons(kHeroActorName, 0);
  // The one shot left from before plus one from each slot.
  EXPECT_EQ(shots.Shots.Size(), 3);
  EXPECT_EQ(h.HeroWeapons[3].ammo_count, -1) << "unlimited";
  // Another actor has neither the bonus nor the hero's ammunition.
  shots.Shots.Clear();
  FireActorWeapons("guard", 0);
  for (const Shot& s : AllShots()) EXPECT_FLOAT_EQ(s.damage, 12.0f);
  EXPECT_EQ(Guard().weapons[0].reload, 12);
}

// Accuracy 80 plus the bought 20 makes the hero aim exactly, and crit chance -1 plus 101 makes
// every hero shot critical at 12 x 2 = 24; the guard, without the bonuses, never crits and over 20
// rounds scatters past 2 degrees.
TEST_F(FiringTest, TheHerosBoughtAccuracyAndCriticalChanceGoIntoItsShotsAlone) {
  CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
  Actor& hero = ActorOf(kHeroActorName);
  hero.weapons[0].ammo = "bolt";
  hero.weapons[2].gun = "";
  hero_values.HeroWeapons[hero_values.hero_weapon_slot].ammo_count = -1;
  GunType& blaster = weapon_types.GunTypes.FindOrAdd("Blaster");
  blaster.accuracy = 80;
  blaster.crit_chance = -1;  // never, without the bonus
  engine_config.actor_accur_max_shift = 0.5f;
  engine_config.max_crit_dmg_rate = 2.0f;
  Map<EnhancementLevel>& bonus = enhancements.EnhancementLevels;
  bonus.FindOrAdd("add_accuracy").value = 20;
  bonus.FindOrAdd("crit_dmg_chance").value = 101;
  Guard().weapons[2].gun = "";
  float guard_widest = 0;
  for (int i = 0; i < 20; ++i) {
    for (Actor* a : {&hero, &Guard()}) {
      shots.Shots.Clear();
      // rot_y -90 heads the aim toward +x, which is 90 in AimHeading's terms; reload and heat are
      // cleared so every round fires.
      a->rot_y = -90;  // toward +x
      a->weapons[0].reload = 0;
      a->weapons[0].heat = 0;
      FireActorWeapons(a == &hero ? kHeroActorName : "guard", 0);
      ASSERT_EQ(shots.Shots.Size(), 1);
      const Shot s = AllShots()[0];
      const float off = std::fabs(AimHeading(s, *a) - 90);
      if (a == &hero) {
        EXPECT_LT(off, 0.05f) << "accuracy 100 with the bonus; the move's degree factor aside";
        EXPECT_EQ(s.critical, 1);
        EXPECT_NEAR(s.damage, 24.0f, 0.02f);
      } else {
        guard_widest = std::max(guard_widest, off);
        EXPECT_EQ(s.critical, 0);
      }
    }
  }
  EXPECT_GT(guard_widest, 2.0f) << "the guard's aim scatters";
}

// The aim lies 400 + 5 % = 420 out, along the heading from rot_y or toward the target when asked;
// level aims sit 2 above the actor, town aims 5, and pitch in a town adds 420 x sin(rot_x) plus
// 2.2 a degree (66 at 30) while the ground step stays 420.
TEST_F(FiringTest, TheAimLiesFivePercentBeyondTheRangeAlongTheRotationOrAtTheTarget) {
  Actor& a = Guard();
  a.weapons[2].gun = "";
  engine_config.actor_accur_max_shift = 0.5f;
  struct Case {
    const char* what;
    int64_t scene;
    float rot_x, rot_y;
    int8_t at_target;
    Vec3 aim;
  } cases[] = {
      // 400 + 4 x 5 = 420 from the actor at (10, 20, 30), with the game's degree factor.
      {"level, heading -rot_y = 90",
       kSceneDungeon,
       0,
       -90,
       0,
       {10 + 420 * Sin(90), 22, 30 - 420 * Cos(90)}},
      {"in a town 5 above", kSceneTown, 0, -90, 0, {10 + 420 * Sin(90), 25, 30 - 420 * Cos(90)}},
      {"pitched in a town: 2.2 a degree more, the full step level",
       kSceneTown,
       30,
       0,
       0,
       {10, 20 + 420 * Sin(30) + 66 + 5, 30 - 420}},
      {"at the target, 45 degrees",
       kSceneDungeon,
       0,
       0,
       1,
       {10 + 420 * Sin(45), 22, 30 - 420 * Cos(45)}},
  };
  // The target is 100 along +x and 100 along -z from the actor at (10, 20, 30), a heading of 45
  // degrees.
  const int64_t target = Wall(110, 20, -70);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shots.Shots.Clear();
    world_values.scene_type = c.scene;
    a.x = 10, a.y = 20, a.z = 30;
    a.rot_x = c.rot_x, a.rot_y = c.rot_y;
    a.target_entity = target;
    a.weapons[0].reload = 0;
    FireActorWeapons("guard", c.at_target);
    ASSERT_EQ(shots.Shots.Size(), 1);
    const Shot s = AllShots()[0];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s.aim[i], c.aim[i], 0.05f) << i;
  }
}

// A gun missing from the gun types leaves the shot a range of 0, and a speed of 0 or below cannot
// carry it, so in each case one shot update removes the shot.
TEST_F(FiringTest, AShotThatCannotFlyEndsInItsFirstFrame) {
  Actor& a = Guard();
  a.weapons[2].gun = "";
  struct Case {
    const char* what;
    const char* gun;
    float speed;
  } cases[] = {
      {"a gun missing from its map: range 0", "Ghost", 20},
      {"speed 0 and a range", "Blaster", 0},
      {"a speed below 0", "Blaster", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Blaster's speed is set anew in each case; the Ghost case leaves it at 20.
    weapon_types.GunTypes.FindOrAdd("Blaster").speed = c.speed;
    a.weapons[0].gun = c.gun;
    a.weapons[0].reload = 0;
    FireActorWeapons("guard", 0);
    ASSERT_EQ(shots.Shots.Size(), 1);
    UpdateShots();
    EXPECT_EQ(shots.Shots.Size(), 0);
  }
}

}  // namespace
