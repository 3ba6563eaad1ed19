// Damage to actors through shields, armour and the hero's defences; the hero's hit feedback; the
// death of other actors with its effects, the freeing of their objects and the loot they drop.
#include "actors/actor_damage.h"

#include <algorithm>

#include "actors/actor_creation.h"
#include "actors/actor_death.h"
#include "actors/actor_lights.h"
#include "actors_fixture.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/defs/destruction_types.h"
#include "model/defs/loot_table.h"
#include "model/engine_config.h"
#include "model/enhancements.h"
#include "model/interface_assets.h"
#include "model/placed_objects.h"
#include "model/screen_effects.h"
#include "model/timed_removals.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"

namespace {

class ActorDamageTest : public ActorsTest {
 protected:
  // Every test starts from the droid type, and the droid's shield type is "wall"; here that shield
  // gets defence 50 and laser as the damage type it acts on.
  void SetUp() override {
    ActorsTest::SetUp();
    DroidType();
    ShieldType& wall = weapon_types.ShieldTypes.FindOrAdd("wall");
    wall.defence = 50;
    wall.damage_type.Append() = "laser";
  }
  // A fresh actor with the armour, life and shield state; the hero when hero is true.
  static Actor& Fresh(bool hero, float defence, float life, bool shield_up) {
    // Any earlier actor of the same name is freed first, so each case damages a newly created
    // actor and not one left from the previous case.
    const std::string name = hero ? kHeroActorName : "target";
    if (actors.Actors.Find(name)) FreeActor(name);
    // The armour is set on the type before creation, so the actor made next starts with this
    // defence.
    actor_types.ActorTypes.FindOrAdd("droid").defence = defence;
    CreateActor(name, "droid", "f", 0, 0, 0, 0, 0, 0);
    Actor& a = ActorOf(name);
    a.life = life;
    // shield_off 0 is the raised shield; 1 is lowered.
    a.shield_off = shield_up ? 0 : 1;
    return a;
  }
};

TEST_F(ActorDamageTest, ShieldArmourAndDefencesReduceTheDamage) {
  enhancements.EnhancementLevels.FindOrAdd("gun_defence").value = 10;
  enhancements.EnhancementLevels.FindOrAdd("elements_defence").value = 25;
  struct Case {
    const char* what;
    bool hero;
    float defence;
    bool shield_up;
    float amount;
    const char* type;
    float life_left;  // of 100
  } cases[] = {
      {"at least 0.1 is taken", false, 5, false, 0.05f, "bullet", 99.9f},
      {"armour stops gun damage", false, 5, false, 20, "rocket", 85},
      {"impact passes the armour of others", false, 5, false, 20, "impact", 80},
      {"fire passes the armour of others", false, 5, false, 20, "fire", 80},
      {"the raised shield halves laser", false, 0, true, 20, "laser", 90},
      {"a lowered shield stops nothing", false, 0, false, 20, "laser", 80},
      {"the shield does not stop bullets", false, 0, true, 20, "bullet", 80},
      {"hero: armour, gun defence and shield", true, 2, true, 20, "laser", 91.5f},
      {"hero: element defence", true, 2, false, 20, "frost", 85},
      {"hero: impact takes the armour", true, 2, false, 20, "impact", 82},
      {"an unknown type passes", true, 2, false, 20, "acid", 80},
  };
  // Worked numbers from the table: a bullet of 0.05 still takes 0.1, leaving 99.9; a rocket of 20
  // against armour 5 takes 15; the raised wall shield (defence 50) halves laser 20 to 10; the
  // hero's frost 20 less the 25 element defence takes 15; the hero's impact 20 less armour 2 takes
  // 18.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Actor& a = Fresh(c.hero, c.defence, 100, c.shield_up);
    DamageActor(c.hero ? kHeroActorName : "target", c.amount, c.type);
    EXPECT_NEAR(a.life, c.life_left, 1e-4);
  }
}

TEST_F(ActorDamageTest, TheHeroFeelsTheHitAndItsLifeStopsAtZero) {
  InterfaceAssetsState& icons = interface_assets;
  icons.sprite_danger_ico_water = 31;
  icons.sprite_danger_ico_fire = 32;
  icons.sprite_danger_ico_explosive = 36;
  engine_config.actor_max_under_fire = 40;
  struct Case {
    const char* type;
    int64_t overlay;
    const char* substance;
    int64_t icon;  // 0: none
  } cases[] = {{"water", 50, "water", 31},
               {"fire", 50, "", 32},
               {"explosive", 50, "", 36},
               {"impact", 0, "", 0},
               {"bullet", 50, "", 0}};
  // The hero always has 10 life and takes 30, so every case also checks that life is clamped at 0
  // and that under_fire is set to actor_max_under_fire.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    actors.DangerIcons.Clear();
    // The hero starts each case in water; only water damage keeps that substance, and every other
    // type clears it.
    actors.hero_in_substance = "water";
    Actor& hero = Fresh(true, 0, 10, false);
    DamageActor(kHeroActorName, 30, c.type);
    EXPECT_EQ(hero.life, 0.0f);
    EXPECT_EQ(hero.under_fire, 40);
    EXPECT_EQ(actors.underwater_alpha, c.overlay);
    EXPECT_EQ(actors.hero_in_substance, c.substance);
    EXPECT_EQ(actors.DangerIcons.Size(), c.icon ? 1 : 0);
    if (c.icon) {
      EXPECT_EQ(actors.DangerIcons.First()->sprite, c.icon);
    }
  }
  // A dead hero or a pending arrival takes nothing.
  Actor& hero = ActorOf(kHeroActorName);
  // After the loop the hero is at 0 life, so this fire hit must leave the overlay untouched.
  actors.underwater_alpha = 0;
  DamageActor(kHeroActorName, 30, "fire");
  EXPECT_EQ(actors.underwater_alpha, 0);
  // Once life is back, a pending arrival into the scene is enough to block the damage.
  hero.life = 50;
  arrival.arrival_kind = kArrivalIntoScene;
  DamageActor(kHeroActorName, 30, "fire");
  EXPECT_EQ(hero.life, 50.0f);
}

TEST_F(ActorDamageTest, ADangerIconShownAgainGetsMoreFramesAndFullAlpha) {
  // Icon 7 is added again after its alpha and frames were lowered by hand; the expected result is
  // frames 5 + 50 = 55 and alpha back to 200, with the icon keeping its first place in the list.
  AddDangerIcon(7, 50);
  AddDangerIcon(8, 20);
  actors.DangerIcons.First()->alpha = 12;
  actors.DangerIcons.First()->frames = 5;
  AddDangerIcon(7, 50);
  std::vector<Vec3> icons;
  for (const DangerIcon& i : Items(actors.DangerIcons))
    icons.push_back({static_cast<float>(i.sprite), static_cast<float>(i.frames), i.alpha});
  EXPECT_EQ(icons, (std::vector<Vec3>{{7, 55, 200}, {8, 20, 200}}));
}

TEST_F(ActorDamageTest, AnotherActorDiesWithItsEffectsFreesItsObjectsAndDropsLoot) {
  DestructionType& blast = destruction_types.DestructionTypes.FindOrAdd("blast");
  blast.sound = "blast";
  blast.particle.Append() = "dust|rnd_dir";
  blast.temp_light = "flash";
  sound_light_defs.TempLightTypes.FindOrAdd("flash").range = 50;
  actor_types.ActorTypes.FindOrAdd("droid").destroy_type = "blast";
  // Fetching the sound first registers "blast", so the death can play it and sounds_playing can
  // report one voice.
  FetchSound("blast", 0);
  // Loot: a kit that lies about and a mine that acts; a chance above 100 always drops.
  Type("kit").phys_type = 2;
  ObjectType& mine_type = Type("mine");
  mine_type.action_type = "explodes";
  mine_type.phys_type = 2;
  // A chance of 101 drops every time and -1 never does, so exactly "kit" and "mine" are expected.
  loot_table.LootTable.Append() = {"kit", 101};
  loot_table.LootTable.Append() = {"mine", 101};
  loot_table.LootTable.Append() = {"never", -1};
  engine_config.loot_delete_by_time = 300;
  // With the counter at 4, the next unnamed active object is "noname_5", the name looked up for
  // the mine below.
  active_objects.object_name_counter = 4;

  // The position 1, 0, 2 becomes 10, 0, 20 in the world, the point where the effects and the loot
  // are expected.
  CreateActor("target", "droid", "raiders", 1, 0, 2, 0, 0, 0);
  AttachActorLight("target", "point", 1, 10, 1, 0, 0);
  Actor& a = ActorOf("target");
  // The record is copied before death because dying zeroes its numbers, and the copy keeps the
  // ones to check.
  const Actor before = a;
  const int64_t light = a.lights.First()->light;
  const int64_t emitter = a.emitters.First()->emitter;
  const size_t emitters_before = Model().emitters.size();
  // 7.95 - 8 goes below zero, so this one hit kills.
  a.life = 7.95f;
  DamageActor("target", 8, "bullet");

  // It stays, dead, with every number cleared; its objects are gone.
  ASSERT_NE(actors.Actors.Find("target"), nullptr);
  EXPECT_EQ(a.life, 0.0f);
  for (int64_t e :
       {before.model_entity, before.legs_model_entity, before.phys_entity, before.carry_point,
        before.aim_entity, before.shield_entity, before.camera_anchor, before.weapons[0].gun_entity,
        before.weapons[0].shell_point, before.weapons[2].gun_entity})
    EXPECT_FALSE(IsEntity(e)) << e;
  EXPECT_FALSE(IsBillboardGroup(before.life_bar));
  EXPECT_FALSE(IsBillboardGroup(before.name_plate));
  EXPECT_FALSE(IsCamera(before.camera));
  EXPECT_FALSE(IsLight(light));
  // The emitter number may come back in use, so the only check is that it is no longer attached to
  // anything.
  EXPECT_FALSE(IsParticleEmitter(emitter) && Model().emitters.at(emitter).place.parent != 0);
  EXPECT_EQ(a.model_entity, 0);
  EXPECT_EQ(a.life_bar, 0);
  EXPECT_TRUE(a.lights.Empty());

  // The death effects where the body stood: the sound, the particles and the flash.
  const std::vector<SoundVoice> playing = sounds_playing();
  EXPECT_EQ(playing.size(), 1u);
  EXPECT_EQ(Model().emitters.size(), emitters_before) << "the actor's emitter went, a burst came";
  bool burst = false;
  for (const auto& [n, record] : Model().emitters)
    burst |= record.script == "dust" && record.place.position.x == 10.0f;
  EXPECT_TRUE(burst);
  bool flash = false;
  // The flash is found by its number alone, anything in 5001 to 6000.
  for (const auto& [n, light] : Model().lights) flash |= n > 5000 && n <= 6000;
  EXPECT_TRUE(flash);

  // Loot: two placed objects at the death point, the mine an active object too, both leaving
  // in 300 frames.
  std::vector<std::string> placed;
  Map<PlacedObjectRecord>& records = placed_objects.PlacedObjects;
  for (records.Reset(); PlacedObjectRecord* r = records.Next();) {
    placed.push_back((*r)->object_type);
    EXPECT_EQ((*r)->position, (Vec3{10, 0, 20}));
    // Placed-object keys are the entity numbers as text; each loot entity must have a physics
    // body.
    const int64_t e = std::stoll(records.CurrentKey());
    EXPECT_NE(Entity(e).body.type, kBodyNone);
  }
  std::sort(placed.begin(), placed.end());
  EXPECT_EQ(placed, (std::vector<std::string>{"kit", "mine"}));
  const ActiveObject* mine = active_objects.ActiveObjects.Find("noname_5");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->object_type, "mine");
  EXPECT_EQ(mine->act_type, "explodes");
  EXPECT_EQ(timed_removals.TimedRemovals.Size(), 2);
  EXPECT_EQ(timed_removals.TimedRemovals.First()->countdown, 300);

  // A dead actor takes no more damage and does not die twice.
  DamageActor("target", 8, "bullet");
  // A second death would drop a second pair of loot objects, so the count staying at 2 shows the
  // death ran once.
  EXPECT_EQ(placed_objects.PlacedObjects.Size(), 2);
}

TEST_F(ActorDamageTest, FreeingTakesTheRecordAndKeepsTheMainCamera) {
  // The main camera exists before the hero, so the hero takes it instead of making one.
  CreateCamera(number_pools.main_camera_number, 0, 0, 100, 100);
  CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
  CreateActor("guard", "droid", "raiders", 0, 0, 0, 0, 0, 0);
  const int64_t own_camera = ActorOf("guard").camera;
  const size_t entities = Model().entities.size();
  FreeActor("guard");
  FreeActor(kHeroActorName);
  EXPECT_TRUE(actors.Actors.Empty());
  EXPECT_FALSE(IsCamera(own_camera)) << "an actor's own camera goes with it";
  ASSERT_TRUE(IsCamera(number_pools.main_camera_number));
  // The main camera outlives the hero but comes back detached and at x 0.
  EXPECT_EQ(Model().cameras.at(1).place.parent, 0);
  EXPECT_EQ(CameraX(1), 0.0f);
  // With both actors freed, every entity, billboard group and light they made is gone.
  EXPECT_TRUE(Model().entities.empty()) << "of " << entities;
  EXPECT_TRUE(Model().billboard_groups.empty());
  EXPECT_TRUE(Model().lights.empty());
}

}  // namespace
