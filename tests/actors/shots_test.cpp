// Shot flight and hits: a shot moves one step a frame and hits what its ray meets one step ahead,
// with its sounds, chips, push and hit effects; it ends at its aim point, range or flight time
// with its end effect; its damage goes to actors, turrets, active objects and props in that order;
// a prop it breaks may explode; and everything a shot made is freed when it ends or at the
// teardown.
#include "actors/shots.h"

#include "actors/actor_death.h"
#include "actors/shot_visuals.h"
#include "combat_fixture.h"
#include "model/active_objects.h"
#include "model/defs/act_types.h"
#include "model/defs/destruction_types.h"
#include "model/defs/turret_types.h"
#include "model/explosions.h"
#include "model/object_entities.h"
#include "model/timed_removals.h"
#include "model/turrets.h"

namespace {

class ShotsTest : public CombatTest {
 protected:
  // A fresh target actor whose collision body (radius 5) stands at world (x, 0, 0).
  static Actor& Target(float x = 100) {
    if (actors.Actors.Find("target")) FreeActor("target");
    ActorType& type = actor_types.ActorTypes.FindOrAdd("droid");
    type.phys_body_radius = 5;
    type.phys_body_height = 20;
    CreateActor("target", "droid", "raiders", x / 10, 0, 0, 0, 0, 0);
    Actor& a = ActorOf("target");
    a.life = 100;
    return a;
  }
  // Fires a shot along +x from the origin and flies it to its end; the frames it flew.
  static int FlyAlongX(float damage = 12, float to = 300) {
    ShotAt({0, 0, 0}, {to, 0, 0}, "bolt", 20, damage);
    CreateShotVisual(shots.Shots);
    return FlyAll();
  }
};

TEST_F(ShotsTest, AShotHitsAnActorOnTheFrameItsSpeedAndDistanceGive) {
  Actor& target = Target();
  // Steps of 20: the fifth ray, from 80 to 100, meets the body's side at 95.
  EXPECT_EQ(FlyAlongX(), 5);
  EXPECT_FLOAT_EQ(target.life, 100 - 12.0f);
  const AggressionEntry* by = target.aggression.Find("nobody");
  ASSERT_NE(by, nullptr);
  EXPECT_EQ(by->kind, "actor");
  EXPECT_FLOAT_EQ(by->damage, 12.0f);
  EXPECT_NEAR(GetEntityAttribute(target.phys_entity, kAttributeBodySpeed), 4.0f, 1e-3)
      << "the ammunition's push";
  EXPECT_TRUE(Playing("thud"));
  // The hit effects half a unit before the hit point, toward the launch point.
  EXPECT_EQ(EmittersNear(94.5f, 0, 0), Texts{"sparks"});
  EXPECT_EQ(CountEmitters("fizzle"), 0);
  // The shot went with its model and trails.
  EXPECT_TRUE(shots.Shots.Empty());
  EXPECT_EQ(CountEmitters("glow") + CountEmitters("smoke"), 0);
  for (int64_t n = 3002; n <= 3500; ++n) EXPECT_FALSE(IsEntity(n));
}

TEST_F(ShotsTest, AShotIntoAWallEndsThereWithItsSoundsChipsAndHitEffectsAndNoDamage) {
  Type("plank").substance = "wood";
  const int64_t wall = Wall(102, 0, 0, 10, "plank");  // its face at 97
  Actor& target = Target(150);                        // behind the wall
  EXPECT_EQ(FlyAlongX(), 5);
  EXPECT_FLOAT_EQ(target.life, 100.0f);
  EXPECT_TRUE(IsEntity(wall));
  EXPECT_TRUE(Playing("thud"));
  EXPECT_TRUE(Playing("wood_1") != Playing("wood_2")) << "one of the substance's sounds";
  EXPECT_EQ(EmittersNear(97, 0, 0), (Texts{"exp_smal_piece_1", "exp_smal_piece_2"}));
  EXPECT_EQ(EmittersNear(96.5f, 0, 0), Texts{"sparks"});
}

TEST_F(ShotsTest, AShotThatMissesEndsAtItsAimRangeOrFlightTimeWithItsEndEffect) {
  struct Case {
    const char* what;
    float to, range, life;
    int frames;
    float end_x;
  } cases[] = {
      // After the second step 10 are left to the aim: less than a step, so it has arrived.
      {"one step from the aim point", 50, 1000, 100, 2, 40},
      {"its range flown", 300, 30, 100, 2, 40},
      {"its flight time out", 300, 1000, 2.5f, 3, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shot& s = ShotAt({0, 0, 0}, {c.to, 0, 0});
    s.range = c.range;
    s.life = c.life;
    CreateShotVisual(shots.Shots);
    EXPECT_EQ(FlyAll(), c.frames);
    EXPECT_EQ(EmittersNear(c.end_x, 0, 0), Texts{"fizzle"});
    EXPECT_EQ(CountEmitters("sparks"), 0);
    FreeAllEmitters();
  }
}

TEST_F(ShotsTest, AFlyingShotCarriesItsModelTrailsRibbonAndLaunchEffects) {
  RibbonType& r = special_effect_types.RibbonTypes.FindOrAdd("streak");
  r.material = "Trail";
  Model().script_materials["Trail"] = kengine::MaterialData{};
  weapon_types.AmmoTypes.FindOrAdd("bolt").ribbon = "streak";
  const int64_t muzzle = Wall(0, 50, 0, 0.1f);
  Shot& s = ShotAt({0, 0, 0}, {300, 0, 0});
  s.muzzle_entity = muzzle;
  CreateShotVisual(shots.Shots);
  UpdateShots();
  UpdateShots();
  EXPECT_FLOAT_EQ(s.pos[0], 40);
  EXPECT_FLOAT_EQ(s.life, 1000 / 20.0f - 2);
  EXPECT_NEAR(EntityX(s.entity), 40, 1e-4);
  EXPECT_NEAR(NodeX(s.ribbon_node), 40, 1e-4);
  EXPECT_EQ(EmittersNear(40, 0, 0), Texts{"glow"});
  EXPECT_EQ(EmittersNear(38, 0, 0), Texts{"smoke"}) << "2 behind";
  // The launch flare stays at the muzzle, wherever it goes.
  MoveEntity2(muzzle, 7, 50, 0, kSpaceWorld);
  UpdateShots();
  EXPECT_EQ(EmittersNear(7, 50, 0), Texts{"flare"});
}

TEST_F(ShotsTest, EachKindOfTargetTakesAtLeastATenthAndOneItDestroysShowsNoHitEffects) {
  // A turret, an active object and a prop, each a body in the way at 100.
  TurretType& tower = turret_types.TurretTypes.FindOrAdd("tower");
  tower.defence = 5;
  act_types.ActTypes.FindOrAdd("breakable").destructible = 1;
  struct Case {
    const char* what;
    float damage;
    float left;  // of 10
    bool hit_effects;
  } cases[] = {
      {"damage 0 takes a tenth", 0, 9.9f, true},
      {"a hit that leaves 1 keeps it", 9, 1.0f, true},
      {"a hit that leaves less destroys it", 50, 0.0f, false},
  };
  for (const char* kind : {"turret", "active object", "prop"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind) + ": " + c.what);
      const int64_t body = Wall(105, 0, 0);
      float* life = nullptr;
      const std::string k = kind;
      if (k == "turret") {
        Turret& t = turrets.Turrets.FindOrAdd("t");
        t.turret_type = "tower", t.base_entity = body, t.life = 10, t.deployed = 1;
        life = &t.life;
      } else if (k == "active object") {
        ActiveObject& o = active_objects.ActiveObjects.FindOrAdd("box");
        o.entity = body;
        o.act_type = "breakable";
        o.life = 10;
        life = &o.life;
      } else {
        DestructibleProp& prop = placed_objects.DestructibleProps.FindOrAdd(std::to_string(body));
        prop = {"plank", 10};
        life = &prop.life;
      }
      // The turret's armour of 5 comes off first.
      FlyAlongX(k == "turret" ? c.damage + 5 : c.damage);
      if (k == "prop" && !c.hit_effects) {
        EXPECT_EQ(placed_objects.DestructibleProps.Find(std::to_string(body)), nullptr);
        EXPECT_EQ(timed_removals.TimedRemovals.Last()->entity, body);
      } else {
        EXPECT_NEAR(*life, c.left, 1e-4);
      }
      EXPECT_EQ(CountEmitters("sparks"), c.hit_effects ? 1 : 0);
      EXPECT_EQ(CountEmitters("fizzle"), c.hit_effects ? 0 : 1);
      FreeAllEmitters();
      if (IsEntity(body)) FreeEntity(body);
      turrets.Turrets.Clear();
      active_objects.ActiveObjects.Clear();
      placed_objects.DestructibleProps.Clear();
    }
  }
}

TEST_F(ShotsTest, APropBrokenByAShotShowsItsDestructionAndExplodesByItsAct) {
  DestructionType& d = destruction_types.DestructionTypes.FindOrAdd("burst");
  d.particle.Append() = "chips|rnd_dir";
  d.sound = "wood_1";
  d.pieces_group = "none";
  d.act = "explosion,explosive,30,5";  // damage 30 within 5 data units
  Type("barrel").destroy_type = "burst";
  const int64_t barrel = Wall(105, 0, 0, 10, "barrel");
  placed_objects.DestructibleProps.FindOrAdd(std::to_string(barrel)) = {"barrel", 5};
  const int64_t near = Wall(105, 0, 40, 2);
  const int64_t far = Wall(105, 0, 60, 2);
  object_entities.ImpulseReceivers.Append() = {"plank", near};
  object_entities.ImpulseReceivers.Append() = {"plank", far};

  FlyAlongX();
  EXPECT_EQ(placed_objects.DestructibleProps.Find(std::to_string(barrel)), nullptr);
  EXPECT_EQ(EmittersNear(105, 0, 0), Texts{"chips"});
  for (const auto& [n, e] : Model().emitters) {
    if (e.script == "chips") {
      EXPECT_TRUE(e.has_direction) << "rnd_dir";
    }
  }
  EXPECT_TRUE(Playing("wood_1"));
  const TimedRemoval removal = *timed_removals.TimedRemovals.Last();
  EXPECT_EQ(removal.entity, barrel);
  EXPECT_EQ(removal.countdown, 0);
  // Its blast queues what lies within 50 of it.
  ASSERT_EQ(explosions.PendingExplosionDamages.Size(), 1);
  const PendingExplosionDamage hit = *explosions.PendingExplosionDamages.First();
  EXPECT_EQ(hit.entity, near);
  EXPECT_FLOAT_EQ(hit.damage, 30);
  EXPECT_FLOAT_EQ(hit.radius, 50);
  EXPECT_FLOAT_EQ(hit.distance, 40);
}

TEST_F(ShotsTest, AnObjectThatIsBothAnActiveObjectAndAPropDiesOnceWhereItStood) {
  act_types.ActTypes.FindOrAdd("breakable").destructible = 1;
  DestructionType& d = destruction_types.DestructionTypes.FindOrAdd("burst");
  d.particle.Append() = "chips";
  d.act = "explosion,explosive,30,50";
  Type("crate").destroy_type = "burst";
  const int64_t crate = Wall(105, 0, 0, 10, "crate");
  ActiveObject& o = active_objects.ActiveObjects.FindOrAdd("crate_1");
  o.entity = crate;
  o.act_type = "breakable";
  o.life = 5;
  placed_objects.DestructibleProps.FindOrAdd(std::to_string(crate)) = {"crate", 5};
  object_entities.ImpulseReceivers.Append() = {"plank", Wall(0, 0, 30, 2)};
  FlyAlongX();
  EXPECT_EQ(o.life, 0.0f);
  EXPECT_FALSE(IsEntity(crate));
  // The prop record goes with it, without effects or a blast at the world origin.
  EXPECT_EQ(placed_objects.DestructibleProps.Find(std::to_string(crate)), nullptr);
  EXPECT_EQ(CountEmitters("chips"), 0);
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
}

TEST_F(ShotsTest, ANewShotNeverTakesTheKeyOfAShotInFlight) {
  ShotLaunch launch{};
  launch.ammo = "bolt";
  launch.damage = 7;
  const int64_t first = NewShot(launch);
  number_pools.shot_number_next = first - 1;
  launch.damage = 3;
  const int64_t second = NewShot(launch);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(shots.Shots.Find(std::to_string(first))->damage, 7.0f);
  EXPECT_EQ(shots.Shots.Find(std::to_string(second))->damage, 3.0f);
}

TEST_F(ShotsTest, ANewShotStartsAtTheMuzzleAndLivesItsRangeOverItsSpeed) {
  struct Case {
    const char* name;
    float speed;
    float life;
  } cases[] = {{"flies", 20, 50}, {"cannot fly: ends in its first frame", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShotLaunch launch{};
    launch.start = {1, 2, 3};
    launch.aim = {300, 2, 3};
    launch.shooter = "guard";
    launch.shooter_kind = "actor";
    launch.ammo = "bolt";
    launch.speed = c.speed;
    launch.range = 1000;
    const Shot& s = *shots.Shots.Find(std::to_string(NewShot(launch)));
    EXPECT_EQ(shots.Shots.Current(), &s);
    EXPECT_EQ(s.pos, launch.start);
    EXPECT_EQ(s.aim, launch.aim);
    EXPECT_EQ(s.shooter, "guard");
    EXPECT_EQ(s.life, c.life);
    EXPECT_GT(s.entity, 0) << "the projectile of its ammunition";
  }
}

TEST_F(ShotsTest, TheTeardownFreesEveryShotAndCasingItMade) {
  weapon_types.AmmoTypes.FindOrAdd("bolt").shell = "brass";
  weapon_types.ShellTypes.FindOrAdd("brass") = {"plank", 0, 0, 1, 0, 1, 500, 0};
  CreateActor("guard", "droid", "raiders", 0, 0, 0, 0, 0, 0);
  const int64_t model = ActorOf("guard").weapons[0].shell_entity;
  CreateEntity(model, CreateCube(90001, 1), 0);
  RibbonType& r = special_effect_types.RibbonTypes.FindOrAdd("streak");
  r.material = "Trail";
  Model().script_materials["Trail"] = kengine::MaterialData{};
  weapon_types.AmmoTypes.FindOrAdd("bolt").ribbon = "streak";
  const size_t nodes = Model().nodes.size(), effects = Model().effects.size(),
               materials = Model().materials.size();
  for (int i = 0; i < 5; ++i) {
    Shot& s = ShotAt({0, 0, 0}, {300, 0, 0});
    s.shooter = "guard";
    CreateShotVisual(shots.Shots);
  }
  UpdateShots();
  EXPECT_EQ(shots.Shells.Size(), 5);
  ClearShots();
  EXPECT_TRUE(shots.Shots.Empty());
  EXPECT_TRUE(shots.Shells.Empty());
  for (int64_t n = 2500; n <= 4000; ++n) EXPECT_FALSE(IsEntity(n)) << n;
  EXPECT_EQ(CountEmitters("glow") + CountEmitters("smoke"), 0);
  EXPECT_EQ(Model().nodes.size(), nodes);
  EXPECT_EQ(Model().effects.size(), effects);
  EXPECT_EQ(Model().materials.size(), materials);
}

}  // namespace
