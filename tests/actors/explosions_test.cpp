// Explosions and pending hits: what lies within the radius is queued and later hurt or pushed with
// the damage falling off from the centre, the hero is hit at once, pop-up turrets still down and
// bodies at the radius are left out, and each queued hit is applied once.
#include "actors/explosions.h"

#include "combat_fixture.h"
#include "model/active_objects.h"
#include "model/actors_per_frame.h"
#include "model/defs/act_types.h"
#include "model/defs/destruction_types.h"
#include "model/defs/turret_types.h"
#include "model/engine_config.h"
#include "model/explosions.h"
#include "model/object_entities.h"
#include "model/player_control.h"
#include "model/timed_removals.h"
#include "model/turrets.h"

namespace {

// Each test gets the combat fixture in a dungeon scene with object types: rock has nothing
// attached, barrel breaks by the burst destruction type that shows the chips script, crate acts as
// breakable, which is destructible, and droid_turet_base carries the turrets' bases.
class ExplosionsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // The dungeon is the baseline scene: the hero test shows that a point blast hurts the hero
    // only when the scene is a town.
    world_values.scene_type = kSceneDungeon;
    Type("rock");
    Type("barrel").destroy_type = "burst";
    destruction_types.DestructionTypes.FindOrAdd("burst").particle.Append() = "chips";
    Type("crate").action_type = "breakable";
    act_types.ActTypes.FindOrAdd("breakable").destructible = 1;
    Type("droid_turet_base");
  }
  // A loose body of mass 1 at the point, entered as an impulse receiver of the type.
  static int64_t Receiver(const std::string& type, float x, float y, float z) {
    // The edge-2 box comes with a static body, which cannot be pushed, so it is replaced by a box
    // body of mass 1 before the entity is entered with its type in the impulse receivers that the
    // explosions search.
    const int64_t e = Wall(x, y, z, 2);
    FreeEntityBody(e);
    CreateEntityBody2(e, kBodyBox, 1);
    object_entities.ImpulseReceivers.Append() = {type, e};
    return e;
  }
  static float Speed(int64_t e) { return GetEntityAttribute(e, kAttributeBodySpeed); }
  // FindOrAdd makes the record when it is missing, so calling this gives the entity a prop record;
  // the case that breaks a prop without a record never calls it.
  static float& PropLife(int64_t e) {
    return placed_objects.DestructibleProps.FindOrAdd(std::to_string(e)).life;
  }
};

// A blast of radius 100 and damage 40 at the origin: the barrel lies 50 out and the crate 25, so
// their falloffs are 50 and 75, yet the prop and the active object each still lose the whole 40.
TEST_F(ExplosionsTest, BodiesWithinTheRadiusLoseTheFullDamageAndArePushedByTheFalloff) {
  const int64_t prop = Receiver("barrel", 50, 0, 0);
  PropLife(prop) = 100;
  placed_objects.DestructibleProps.FindOrAdd(std::to_string(prop)).object_type = "barrel";
  const int64_t crate = Receiver("crate", 0, 0, -25);
  ActiveObject& box = active_objects.ActiveObjects.FindOrAdd("box");
  box.entity = crate;
  box.act_type = "breakable";
  box.life = 100;
  const int64_t at_centre = Receiver("rock", 0, 0, 0);
  const int64_t at_radius = Receiver("rock", 0, 100, 0);

  ExplodeAtPoint(0, 0, 0, 100, 40);
  // Only distances below the radius count: the rock exactly 100 above is left out, while the rock
  // at the very centre is queued.
  EXPECT_EQ(explosions.PendingExplosionDamages.Size(), 3) << "the body at the radius is out";
  EXPECT_FLOAT_EQ(PropLife(prop), 100) << "nothing before the queue is applied";
  UpdateExplosions();
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
  EXPECT_FLOAT_EQ(PropLife(prop), 60);
  EXPECT_FLOAT_EQ(box.life, 60);
  // Pushes: offset / radius x damage / 2 / 100 x falloff (50 and 75).
  EXPECT_NEAR(Speed(prop), 0.5f * 0.2f * 50, 1e-3);
  // 25 out of 100 is an offset of 0.25 and 40 / 2 / 100 is 0.2, so with falloff 75 the crate moves
  // at 3.75; the barrel above comes to 0.5 x 0.2 x 50 = 5.
  EXPECT_NEAR(Speed(crate), 0.25f * 0.2f * 75, 1e-3);
  // The push follows the offset from the centre, so a body on the centre gets no direction and
  // keeps still.
  EXPECT_NEAR(Speed(at_centre), 0, 1e-6) << "no way out of the centre";
  EXPECT_NEAR(Speed(at_radius), 0, 1e-6);
}

// Each case puts a receiver 10 from a blast of 100 and 40, where a push would be 0.1 x 0.2 x 90 =
// 1.8, so a speed above 0.1 tells a pushed body from one broken and queued for removal.
TEST_F(ExplosionsTest, DestroyedBodiesAreNotPushedAndAPropWithoutARecordBreaksAtOnce) {
  Type("ghost_type").destroy_type = "";
  struct Case {
    const char* what;
    const char* type;
    bool destroyed;
  } cases[] = {
      {"a destruction type and no prop record", "barrel", true},
      {"an empty destruction type names none", "ghost_type", false},
      {"a type that is not defined is only pushed", "unknown", false},
      {"no destruction type", "rock", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t e = Receiver(c.type, 10, 0, 0);
    ExplodeAtPoint(0, 0, 0, 100, 40);
    UpdateExplosions();
    EXPECT_EQ(Speed(e) > 0.1f, !c.destroyed);
    EXPECT_EQ(!timed_removals.TimedRemovals.Empty(), c.destroyed);
    if (c.destroyed) {
      const TimedRemoval removal = *timed_removals.TimedRemovals.Last();
      EXPECT_EQ(removal.entity, e);
      // A broken prop is removed after 8 frames, its prop record is dropped and one chips emitter
      // is started from the burst type.
      EXPECT_EQ(removal.countdown, 8);
      EXPECT_EQ(placed_objects.DestructibleProps.Find(std::to_string(e)), nullptr);
      EXPECT_EQ(CountEmitters("chips"), 1);
    }
    // Clearing the removals and receivers and freeing the body keeps one case's leftovers from
    // being pushed or counted in the next.
    timed_removals.TimedRemovals.Clear();
    object_entities.ImpulseReceivers.Clear();
    FreeEntity(e);
  }
}

// The burst type now carries an act naming an explosion; the rock at 20 is beyond the first
// blast's reach of 15, so a speed of zero shows that nothing else pushed it, while the barrel is
// still removed.
TEST_F(ExplosionsTest, APropBrokenByAnExplosionStartsNoBlastOfItsOwn) {
  destruction_types.DestructionTypes.FindOrAdd("burst").act = "explosion,explosive,30,50";
  const int64_t barrel = Receiver("barrel", 10, 0, 0);
  const int64_t other = Receiver("rock", 20, 0, 0);
  ExplodeAtPoint(0, 0, 0, 15, 40);  // reaches the barrel only
  UpdateExplosions();
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
  EXPECT_EQ(timed_removals.TimedRemovals.Last()->entity, barrel);
  EXPECT_NEAR(Speed(other), 0, 1e-6);
}

// Five turrets on edge-2 bases along x: the popup type, which has a fire position, counts as down
// while deployed is 0, and the wreck has no life left.
TEST_F(ExplosionsTest, TurretsLoseTheDamageByTheFalloffUnlessStillDownOrGone) {
  TurretType& fixed = turret_types.TurretTypes.FindOrAdd("fixed");
  fixed.base_obj_type = "droid_turet_base";
  TurretType& popup = turret_types.TurretTypes.FindOrAdd("popup");
  popup.base_obj_type = "droid_turet_base";
  popup.fire_pos = {0, 5, 0, 0.5f};
  auto turret = [](const char* name, const char* type, float x, float life, int8_t deployed) {
    const int64_t base = Wall(x, 0, 0, 2);
    Turret& t = turrets.Turrets.FindOrAdd(name);
    t.turret_type = type, t.base_entity = base, t.x = x, t.life = life, t.deployed = deployed;
    return base;
  };
  turret("near", "fixed", 20, 50, 1);
  turret("down", "popup", 10, 50, 0);
  turret("up", "popup", 10, 50, 1);
  turret("wreck", "fixed", 10, 0, 1);
  const int64_t centre = turret("centre", "fixed", 0, 50, 1);

  ExplodeAtPoint(0, 0, 0, 100, 40);
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty()) << "a point blast queues no turret";
  ExplodeAtEntity(centre, 100, 40);
  // The queue holds near and up only: down is not deployed, wreck has life 0 and centre is the
  // exploding entity itself.
  EXPECT_EQ(explosions.PendingExplosionDamages.Size(), 2) << "near and up";
  UpdateExplosions();
  // Turrets, unlike props, lose damage / 100 x falloff: near at 20 loses 0.4 x 80 = 32 of its 50,
  // and up at 10 loses 36.
  EXPECT_FLOAT_EQ(turrets.Turrets.Find("near")->life, 50 - 40 / 100.0f * 80);
  EXPECT_FLOAT_EQ(turrets.Turrets.Find("up")->life, 50 - 40 / 100.0f * 90);
  EXPECT_FLOAT_EQ(turrets.Turrets.Find("down")->life, 50);
  EXPECT_FLOAT_EQ(turrets.Turrets.Find("centre")->life, 50) << "the exploding entity itself";
}

// The hero is hit inside the explode call itself, with no queue pass, losing damage / 100 x
// falloff x 0.8: at 20 from a blast of 100 and 40 that is 0.4 x 80 x 0.8 = 25.6, with a push of
// 16, 40 frames without control, a spin of 30 and a quake of strength 3.
TEST_F(ExplosionsTest, TheHeroIsHurtPushedThrownAndShakenAtOnce) {
  engine_config.actor_exp_losecontrol_time = 40;
  engine_config.actor_exp_losecontrol_ang = 30;
  engine_config.actor_quake_max_exp_time = 250;
  engine_config.actor_quake_rate = 3;
  CreateActor(kHeroActorName, "droid", "player", 2, 0, 0, 0, 0, 0);
  Actor& hero = ActorOf(kHeroActorName);
  const int64_t bomb = Wall(0, 0, 0, 1);
  struct Case {
    const char* what;
    int64_t scene;
    bool at_point;
    float hero_x;
    float life_lost, push;
  } cases[] = {
      // 20 from the centre of a 100 blast of 40: falloff 80.
      {"near an exploding entity", kSceneDungeon, false, 20, 40 / 100.0f * 80 * 0.8f, 16},
      {"at the very centre: no push", kSceneDungeon, false, 0, 40 * 0.8f, 0},
      {"at the radius", kSceneDungeon, false, 100, 0, 0},
      {"a point blast outside a town", kSceneDungeon, true, 20, 0, 0},
      {"a point blast in a town", kSceneTown, true, 20, 40 / 100.0f * 80 * 0.8f, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_values.scene_type = c.scene;
    // The motion and frame states are reset for each case so the control loss and quake of one
    // blast do not carry into the next.
    hero_motion = HeroMotionState{};
    actors_frame = ActorsFrameState{};
    hero.life = 100;
    hero.x = c.hero_x, hero.y = 0, hero.z = 0;
    // The physics body is moved with the record's coordinates, since the push is read from that
    // body's speed.
    MoveEntity2(hero.phys_entity, c.hero_x, 0, 0, kSpaceWorld);
    if (c.at_point)
      ExplodeAtPoint(0, 0, 0, 100, 40);
    else
      ExplodeAtEntity(bomb, 100, 40);
    EXPECT_NEAR(hero.life, 100 - c.life_lost, 1e-3);
    EXPECT_NEAR(Speed(hero.phys_entity), c.push, 1e-3);
    const bool hit = c.life_lost > 0;
    EXPECT_EQ(hero_motion.hero_lose_control_frames, hit ? 40 : 0);
    EXPECT_EQ(hero_motion.hero_spin_angle, hit ? 30 : 0);
    // 250 / 100 is 2.5 frames a percent of the falloff: the length divides as floats.
    EXPECT_FLOAT_EQ(actors_frame.quake_frames, hit ? 2.5f * (100 - c.hero_x) : 0);
    EXPECT_FLOAT_EQ(actors_frame.quake_strength, hit ? 3 : 0);
  }
}

// The hero stands 500 out, beyond the radius; other actors lose damage / 100 x falloff without the
// hero's 0.8, so near loses 32, far 16, and weak, 10 out with life 20, loses 36 and may be gone
// from the map, which the check reads as life 0.
TEST_F(ExplosionsTest, AnExplodingEntityHurtsOtherActorsByTheFalloff) {
  CreateActor(kHeroActorName, "droid", "player", 500, 0, 0, 0, 0, 0);
  ActorOf(kHeroActorName).x = 500;
  struct Case {
    const char* name;
    float x;
    float life_after;
  } cases[] = {
      {"near", 20, 100 - 40 / 100.0f * 80},  // falloff 80
      {"far", 60, 100 - 40 / 100.0f * 40},
      {"at_radius", 100, 100},
      {"weak", 10, 0},  // dies of it
  };
  for (const Case& c : cases) {
    CreateActor(c.name, "droid", "raiders", c.x, 0, 0, 0, 0, 0);
    ActorOf(c.name).x = c.x, ActorOf(c.name).y = 0, ActorOf(c.name).z = 0;
    ActorOf(c.name).life = std::string(c.name) == "weak" ? 20 : 100;
  }
  ExplodeAtPoint(0, 0, 0, 100, 40);
  EXPECT_FLOAT_EQ(ActorOf("near").life, 100) << "a point blast (a shot's) hurts no actor";
  ExplodeAtEntity(Wall(0, 0, 0, 1), 100, 40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Actor* a = actors.Actors.Find(c.name);
    EXPECT_NEAR(a ? a->life : 0, c.life_after, 1e-3);
  }
}

// Only the first crate, at 10, lies within the point blast of 20; its 40 kill it, and its death
// act then blasts 20 over 50 from x 10, so the second crate, 30 away, loses the full 20 of its 30.
TEST_F(ExplosionsTest, AChainOfBlastsAppliesEachQueuedHitOnce) {
  // Crates that burst with a blast of 20 over 5 (50 world units) when they die.
  act_types.ActTypes.FindOrAdd("breakable").death_act = "explode_with_damage_radius,0,20,5";
  auto crate = [](const std::string& name, float x, float life) {
    const int64_t e = Receiver("crate", x, 0, 0);
    ActiveObject& o = active_objects.ActiveObjects.FindOrAdd(name);
    o.name = name;
    o.entity = e;
    o.act_type = "breakable";
    o.life = life;
    return e;
  };
  const int64_t first = crate("first", 10, 10);
  crate("second", 40, 30);
  const int64_t rock = Receiver("rock", 25, 0, 0);
  ExplodeAtPoint(0, 0, 0, 20, 40);  // reaches the first crate only
  // Exactly one hit is queued, the first crate's, before its own blast adds more during the pass.
  ASSERT_EQ(explosions.PendingExplosionDamages.Size(), 1);
  UpdateExplosions();
  // The first crate's blast, queued while the queue was applied, is applied in the same pass and
  // only once.
  EXPECT_FALSE(IsEntity(first));
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
  EXPECT_FLOAT_EQ(active_objects.ActiveObjects.Find("second")->life, 10);
  // The rock, 15 from the blast of 20 over 50: falloff 70, pushed 15 / 50 x 0.1 x 70.
  EXPECT_NEAR(Speed(rock), 0.3f * 0.1f * 70, 1e-3);
}

// A receiver freed after its hit was queued is skipped when the queue is applied, but it stays in
// the receiver list until the next explosion searches the list.
TEST_F(ExplosionsTest, GoneBodiesAreSkippedAndLeaveTheReceiverList) {
  const int64_t gone = Receiver("rock", 10, 0, 0);
  const int64_t stays = Receiver("rock", 20, 0, 0);
  ExplodeAtPoint(0, 0, 0, 100, 40);
  FreeEntity(gone);
  UpdateExplosions();  // the freed body is skipped without effect
  EXPECT_GT(Speed(stays), 0);
  EXPECT_EQ(object_entities.ImpulseReceivers.Size(), 2);
  ExplodeAtPoint(0, 0, 0, 100, 40);
  EXPECT_EQ(object_entities.ImpulseReceivers.Size(), 1) << "met by the next explosion";
  EXPECT_EQ(object_entities.ImpulseReceivers.First()->entity, stays);
  // ClearPendingHits drops what the second blast queued without applying any of it.
  ClearPendingHits();
  EXPECT_TRUE(explosions.PendingExplosionDamages.Empty());
}

}  // namespace
