/*
 * Tests the weapon data loader, which fills five tables (guns, ammo, shields, grenades, shells)
 * from one file. LoadWeapons reads the text with the sprite cache running and one icon file
 * present, so icon keys resolve to sprites. The tests cover which part of a header line names each
 * kind and how keys match. They also cover how numbers are scaled, rounded, cut and saturated, how
 * lists are split, and that blocks reopen by name.
 */
#include "defs/weapon_types.h"

#include <limits>

#include "core/vec3.h"
#include "loaders_fixture.h"

namespace {

constexpr char kFile[] = "data/gun_ammo.dat";
// The bounds that max_dist saturates to once it is scaled.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();

class WeaponTypesTest : public LoadersTest {
 protected:
  // The file read with the sprite cache up and the icon "gun a.png" in its folder.
  void LoadWeapons(const std::string& text) {
    LoadWithSprites(kFile, text, LoadWeaponTypes, {"gun a.png"});
  }
  // A short alias for the loaded tables.
  WeaponTypesState& w = weapon_types;
};

TEST_F(WeaponTypesTest, EachKindHasItsOwnTableGunsAndShieldsNamedByTheirFirstField) {
  // Guns and shields are keyed by the text before the first comma. Ammo, grenades and shells keep
  // the whole value, so "laser_1,x" and "laser_1" make two ammo types.
  LoadWeapons(
      "gun=laser_1,x\nend_gun\nammo=laser_1,x\nend_ammo\nshield=s1,x\nend_shield\n"
      "grenade=g,1\nend_grenade\nshell=c,1\nend_shell\nammo=laser_1\nend_ammo\n");
  EXPECT_NE(w.GunTypes.Find("laser_1"), nullptr);
  EXPECT_NE(w.AmmoTypes.Find("laser_1,x"), nullptr);
  EXPECT_NE(w.AmmoTypes.Find("laser_1"), nullptr);
  EXPECT_NE(w.ShieldTypes.Find("s1"), nullptr);
  EXPECT_NE(w.GrenadeTypes.Find("g,1"), nullptr);
  EXPECT_NE(w.ShellTypes.Find("c,1"), nullptr);
}

TEST_F(WeaponTypesTest, KeysAreReadInAnyLetterCaseWithoutTheirTabs) {
  // The key is upper case and the damage line starts with a tab.
  LoadWeapons("gun=a\nINTERF_ICO=gun a.png\n\tdamage=25.5\nend_gun\n");
  GunType& a = Get(w.GunTypes, "a");
  EXPECT_TRUE(SpriteWithAlpha(a.interf_ico)) << a.interf_ico;
  EXPECT_EQ(a.damage, 25.5f);
}

TEST_F(WeaponTypesTest, GunScalesItsReachAndSpeedByTheWorldAndRoundsItsReachAndChance) {
  // Gun "a" shows scaling, rounding and cutting together, and gun "b" shows where the rounding of
  // max_dist turns.
  LoadWeapons(
      "gun=a\nmax_dist=12.36\nspeed=1.5\ncrit_chance=4.6\naccuracy=90.9\ndelay=12.9\n"
      "shell_point=1,2,3\ntemp_rise=0.5\nend_gun\n"
      "gun=b\nmax_dist=12.34\nend_gun\n");
  GunType& a = Get(w.GunTypes, "a");
  // max_dist is scaled by 10 and rounded: 12.36 gives 123.6, which reads 124, and 12.34 gives
  // 123.4, which reads 123.
  EXPECT_EQ(a.max_dist, 124);
  EXPECT_EQ(Get(w.GunTypes, "b").max_dist, 123);
  // speed 1.5 is scaled by 10 to 15. crit_chance 4.6 rounds to 5.
  EXPECT_EQ(a.speed, 15.0f);
  EXPECT_EQ(a.crit_chance, 5);
  EXPECT_EQ(a.accuracy, 90);  // whole numbers lose their fraction
  EXPECT_EQ(a.delay, 12);
  EXPECT_EQ(a.shell_point, (Vec3{1, 2, 3}));
  EXPECT_EQ(a.temp_rise, 0.5f);
}

TEST_F(WeaponTypesTest, NumbersOutOfRangeSaturateBeforeTheyBecomeIntegers) {
  // Covers NaN, huge and infinite values for the two integer fields.
  LoadWeapons(
      "gun=nan\nmax_dist=NaN\ncrit_chance=nan\nend_gun\n"
      "gun=huge\nmax_dist=1000000000000\ncrit_chance=+Infinity\nend_gun\n"
      "gun=low\nmax_dist=-Infinity\ncrit_chance=-1" +
      std::string(300, '0') + "\nend_gun\n");
  // NaN reads 0 in both fields.
  EXPECT_EQ(Get(w.GunTypes, "nan").max_dist, 0);
  EXPECT_EQ(Get(w.GunTypes, "nan").crit_chance, 0);
  // 10¹² times 10 exceeds int32, so max_dist stops at int32 max. crit_chance saturates at the
  // int64 bounds instead, and -1 followed by 300 zeros is -10³⁰⁰.
  EXPECT_EQ(Get(w.GunTypes, "huge").max_dist, kInt32Max);
  EXPECT_EQ(Get(w.GunTypes, "huge").crit_chance, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Get(w.GunTypes, "low").max_dist, kInt32Min);
  EXPECT_EQ(Get(w.GunTypes, "low").crit_chance, std::numeric_limits<int64_t>::min());
}

TEST_F(WeaponTypesTest, ShellRoundsItsAnglesHalvesToEvenAndCutsItsLifetime) {
  // speed, imp_shift and gravi_factor are read but not checked here.
  LoadWeapons(
      "shell=c\nangle_y=44.5\nangle_xz=45.6\nlifetime=300.9\nspeed=2\nimp_shift=0.5\n"
      "gravi_factor=0.8\nvelos_limit=30\nobject_type=case_1\nend_shell\n");
  ShellType& c = Get(w.ShellTypes, "c");
  // 44.5 lies halfway and goes to the even 44, 45.6 rounds to 46, and lifetime 300.9 is cut to
  // 300.
  EXPECT_EQ(c.angle_y, 44);
  EXPECT_EQ(c.angle_xz, 46);
  EXPECT_EQ(c.lifetime, 300);
  EXPECT_EQ(c.object_type, "case_1");
  EXPECT_EQ(c.velos_limit, 30.0f);
}

TEST_F(WeaponTypesTest, AmmoEmitterListsKeepEveryEntryEmptyAndNoneIncluded) {
  // Entries are split on ";", each into a name and a value.
  LoadWeapons(
      "ammo=a\nbullet_emitter=trail_1,2;trail_2,0\nhit_emitter=\nshot_emitter=none;flash\n"
      "end_ammo\n");
  AmmoType& a = Get(w.AmmoTypes, "a");
  std::vector<NameValue> trails = Items(a.bullet_emitter);
  ASSERT_EQ(trails.size(), 2u);
  EXPECT_EQ(trails[0].name, "trail_1");
  EXPECT_EQ(trails[0].value, 2.0f);
  EXPECT_EQ(trails[1].name, "trail_2");
  EXPECT_EQ(trails[1].value, 0.0f);
  // An empty value still gives one empty entry, and "none" is kept as a name rather than clearing
  // the list.
  EXPECT_EQ(Items(a.hit_emitter), (Texts{""}));
  EXPECT_EQ(Items(a.shot_emitter), (Texts{"none", "flash"}));
}

TEST_F(WeaponTypesTest, AmmoDamageRadiusLeftOutReadsZero) {
  LoadWeapons("ammo=a\nhit_damage_radius=40\nend_ammo\nammo=b\nhit_damage_radius=40,3\nend_ammo\n");
  AmmoType& a = Get(w.AmmoTypes, "a");
  // A single number sets the damage and leaves the radius at 0.
  EXPECT_EQ(a.hit_damage_radius.damage, 40.0f);
  EXPECT_EQ(a.hit_damage_radius.radius, 0.0f);
  EXPECT_EQ(Get(w.AmmoTypes, "b").hit_damage_radius.radius, 3.0f);
}

TEST_F(WeaponTypesTest, AmmoScalesItsSpeedPacksItsColourAndKeepsItsHideFlagIn8Bits) {
  LoadWeapons(
      "ammo=a\nadd_speed=0.5\nbullet_dif_color=255,128,0\nbullet_hide=256\ntype=laser\n"
      "end_ammo\n");
  AmmoType& a = Get(w.AmmoTypes, "a");
  // add_speed is scaled by 10: 0.5 reads 5. The colour packs 255 + 128·256 = 33023, and 256 keeps
  // only its low 8 bits, 0.
  EXPECT_EQ(a.add_speed, 5.0f);
  EXPECT_EQ(a.bullet_dif_color, 33023);
  EXPECT_EQ(a.bullet_hide, 0);
  EXPECT_EQ(a.type, "laser");
}

TEST_F(WeaponTypesTest, ShieldAddsEveryFieldOfEachDamageTypeLine) {
  LoadWeapons(
      "shield=s\ndamage_type=laser,,fire\ndamage_type=none\ndefence=50\nwork_time=600\n"
      "entity_type=shield_1\nend_shield\n");
  ShieldType& s = Get(w.ShieldTypes, "s");
  // Every comma field is appended, the empty middle one included, and a later "none" line appends
  // too.
  EXPECT_EQ(Items(s.damage_type), (Texts{"laser", "", "fire", "none"}));
  EXPECT_EQ(s.defence, 50.0f);
  EXPECT_EQ(s.work_time, 600);
  EXPECT_EQ(s.entity_type, "shield_1");
}

TEST_F(WeaponTypesTest, GrenadeReadsItsKeys) {
  // The damage line is read but not checked.
  LoadWeapons(
      "grenade=blast\nthrow_delay=40\nthrow_impulse=2.5\nbox_size=3\nfly_particle=smoke\n"
      "damage=9\nend_grenade\n");
  GrenadeType& g = Get(w.GrenadeTypes, "blast");
  EXPECT_EQ(g.throw_delay, 40);
  EXPECT_EQ(g.throw_impulse, 2.5f);
  EXPECT_EQ(g.box_size, 3);
  EXPECT_EQ(g.fly_particle, "smoke");
}

// An icon is fetched once by its file name; a missing one is logged once and reads -1.
TEST_F(WeaponTypesTest, GunIconsAreSpritesOfTheSpriteCache) {
  LoadWithSprites(kFile,
                  "gun=a\ninterf_ico=icon.png\nend_gun\n"
                  "gun=b\ninterf_ico=hud\\icon.png\nend_gun\n"
                  "gun=c\ninterf_ico=missing.png\nend_gun\n"
                  "gun=d\ninterf_ico=missing.png\nend_gun\n",
                  LoadWeaponTypes, {"icon.png"});
  const int64_t icon = Get(w.GunTypes, "a").interf_ico;
  EXPECT_TRUE(SpriteWithAlpha(icon)) << icon;
  EXPECT_EQ(Get(w.GunTypes, "b").interf_ico, icon);
  EXPECT_EQ(Get(w.GunTypes, "c").interf_ico, -1);
  EXPECT_EQ(Get(w.GunTypes, "d").interf_ico, -1);
  EXPECT_EQ(Errors(), Texts{"! ! Sprite not found : sprites\\missing.png ! (data\\gun_ammo.dat "
                            "line 8) "});
}

TEST_F(WeaponTypesTest, BlocksContinueByNameAndEndAtTheEndOfTheFile) {
  // "damage=5" comes before any block and is dropped. "end_gun " with a trailing blank does not
  // end the block, while "End_Gun" does in mixed case. "gun=mg,2" reopens mg, since only the first
  // field names a gun, and its delay 8 replaces 4. "ammo=bullet" is an unknown key inside that
  // open block, so no ammo table entry is made.
  Load(kFile,
       "damage=5\n"
       "GUN=mg,1\n"
       "damage=10\n"
       "end_gun \n"  // not the end line: the block goes on
       "delay=4\n"
       "End_Gun\n"
       "gun=mg,2\n"
       "delay=8\n"
       "ammo=bullet\n",  // inside the gun block: an unknown key
       LoadWeaponTypes);
  GunType& mg = Get(w.GunTypes, "mg");
  EXPECT_EQ(mg.damage, 10.0f);
  EXPECT_EQ(mg.delay, 8);
  EXPECT_TRUE(w.AmmoTypes.Empty());
}

}  // namespace
