/*
 * Checks what a hit does to a turret: a hit that leaves less than one life destroys it, and the
 * amount floats above it when the settings ask for that. On destruction the wreck and scorch mark
 * show in place of the live parts, which are hidden and lose their bodies. An explosion and smoke
 * are emitted, the head's pieces get timed removals, the flying debris carries its own effects,
 * and loot drops. After the respawn countdown the turret comes back whole at home and must deploy
 * again. A scene change frees every object of its turrets and the grenades tied to them.
 */
#include "actors/turret_damage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "actors/timed_removals.h"
#include "model/active_objects.h"
#include "model/defs/loot_table.h"
#include "model/engine_config.h"
#include "model/floating_texts.h"
#include "model/live_grenades.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/settings.h"
#include "model/timed_removals.h"
#include "platform/engine.h"
#include "turret_fixture.h"
#include "world/physics_object_effects.h"

namespace {

using TurretDamageTest = TurretTest;

// A debris piece with a moving body and a spark emitter.
void FlyingPiece() {
  ObjectType& piece = object_types.ObjectTypes.FindOrAdd("piece");
  piece.phys_type = 3;
  piece.phys_weight = 1;
  piece.pre_scale = 1;
  // Each flying piece gets one emitter from this entry, as the damage test checks.
  piece.particles.Append() = "spark,1,2,3";
}

// The y of the first live emitter of the script; NaN when there is none.
float EmitterY(const std::string& script) {
  // The first match in the emitter map's order.
  for (const auto& [n, e] : Model().emitters)
    if (e.script == script) return e.place.position.y;
  return std::nanf("");
}

// The fixture's turret has 50 life, so 49 leaves exactly 1 and 49.5 leaves 0.5, which destroys it
// and sets life to 0; the shown text is the amount rounded, "50" and "8".
TEST_F(TurretDamageTest, AHitBelowOneLifeDestroysAndTheAmountFloatsWhenAsked) {
  struct Case {
    const char* what;
    float amount;
    int8_t critical;
    int64_t show;
    float life_left;
    const char* text;  // nullptr: none shown
    // A packed colour: 200 + 100 * 256.
    int64_t colour;
  } cases[] = {
      {"exactly 1 left keeps it", 49, 0, 1, 1, "49", 0},
      {"less than 1 destroys it", 49.5f, 0, 1, 0, "50", 0},
      {"a critical hit is orange, rounded", 7.6f, 1, 1, 42.4f, "8", 200 + 100 * 256},
      {"not shown unless asked", 7.6f, 0, 0, 42.4f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.show_damage_turret = c.show;
    Turret& t = Build("t", "post", "guards", 20, 0);
    DamageTurret("t", c.amount, "shot", c.critical);
    EXPECT_NEAR(t.life, c.life_left, 1e-4);
    EXPECT_EQ(IsEntity(t.wreck_entity) && !Hidden(t.wreck_entity), c.life_left == 0);
    if (c.text) {
      ASSERT_EQ(floating_texts.FloatingTexts.Size(), 1);
      const FloatingText& f = *floating_texts.FloatingTexts.First();
      EXPECT_EQ(f.text, c.text);
      EXPECT_EQ(f.colour, c.colour);
      EXPECT_FLOAT_EQ(f.position[0], 20);
      EXPECT_EQ(f.lifetime, 120);
    } else {
      EXPECT_TRUE(floating_texts.FloatingTexts.Empty());
    }
    // Cleared after each case, so the next case's Build starts a fresh turret and finds exactly
    // one floating text.
    floating_texts.FloatingTexts.Clear();
    turrets.Turrets.Clear();
  }
}

TEST_F(TurretDamageTest, TheWreckReplacesTheLivePartsAndItsDebrisFlyFromItsTop) {
  engine_config.pieces_delete_by_time = 400;
  struct Case {
    const char* orientation;
    float sign;  // of the offset: up, down or none
    float scorch_y;
  } cases[] = {{"up", 1, 0.01f}, {"down", -1, -0.01f}, {"fixed", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    turret_types.TurretTypes.FindOrAdd("post").orientation = c.orientation;
    Turret& t = Build("t", "post", "guards", 20, -30);
    // Set by hand so that the pieces' height is known: 6 above or below the position, or none when
    // fixed.
    t.base_height = 6;
    DestroyTurret("t");

    EXPECT_FALSE(Hidden(t.wreck_entity));
    EXPECT_FALSE(BodyOff(t.wreck_entity));
    EXPECT_NEAR(World(t.wreck_entity).position.x, 20, 1e-4);
    EXPECT_FALSE(Hidden(t.scorch_entity));
    // The scorch mark sits 0.01 above the ground when upright, 0.01 below when hanging, at 0 when
    // fixed.
    EXPECT_NEAR(World(t.scorch_entity).position.y, c.scorch_y, 1e-5);
    EXPECT_TRUE(Hidden(t.base_entity));
    EXPECT_TRUE(BodyOff(t.base_entity));
    EXPECT_TRUE(Hidden(t.head_entity));
    EXPECT_TRUE(BodyOff(t.head_entity));
    EXPECT_TRUE(Model().lights.at(*t.lights.First()).hidden);
    EXPECT_TRUE(GroupHidden(t.lifebar_fill));
    EXPECT_TRUE(GroupHidden(t.lifebar_frame));
    EXPECT_TRUE(Hidden(t.flash_entity));

    // The explosion at the centre (3 from the position) raised by its height of 1 x 10, the
    // smoke 1.5 above the position, the head's two pieces at the top (6 from it).
    EXPECT_NEAR(EmitterY("boom"), 3 * c.sign + 10, 1e-4);
    EXPECT_NEAR(EmitterY("smoke"), 1.5f, 1e-4);
    // The two entries are the head's two pieces, each counting down pieces_delete_by_time.
    ASSERT_EQ(timed_removals.TimedRemovals.Size(), 2);
    for (timed_removals.TimedRemovals.Reset();
         const TimedRemoval* r = timed_removals.TimedRemovals.Next();) {
      EXPECT_NEAR(World(r->entity).position.y, 6 * c.sign, 1e-4);
      EXPECT_EQ(r->countdown, 400);
    }
    // The countdown is in frames: the respawn test below sees 1 left after 99 frames.
    EXPECT_EQ(t.respawn_countdown, 100);

    timed_removals.TimedRemovals.Clear();
    // The map is copied because FreeParticleEmitter erases from Model().emitters, which would
    // break a loop over the live map.
    for (const auto& [n, e] : std::map(Model().emitters)) FreeParticleEmitter(n);
    turrets.Turrets.Clear();
  }
}

TEST_F(TurretDamageTest, PiecesCarryTheirEffectsAndLootIsNamedAfterItsItem) {
  FlyingPiece();
  engine_config.pieces_delete_by_time = 300;
  TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
  for (int i = 0; i < 30; ++i) post.destr_pieces.Append() = "piece";
  Type("coin").action_type = "pickup";
  // A chance above 100 drops whatever the roll.
  loot_table.LootTable.Append() = {"coin", 200};
  Build("t");
  // The dropped loot is named after its item and the next value of this counter.
  const int64_t before = active_objects.object_name_counter;
  DestroyTurret("t");

  // 8 chances in 11 for each piece: of 30, some fly and some do not.
  const int64_t flying = physics_object_effects.PhysicsObjectEffects.Size();
  EXPECT_GT(flying, 10);
  EXPECT_LT(flying, 30);
  Map<PhysicsObjectEffect>& effects = physics_object_effects.PhysicsObjectEffects;
  for (effects.Reset(); const PhysicsObjectEffect* e = effects.Next();) {
    EXPECT_EQ(e->lifetime, 300);
    EXPECT_EQ(e->emitters.Size(), 1);
  }
  EXPECT_NE(active_objects.ActiveObjects.Find("coin-" + std::to_string(before + 1)), nullptr);
}

// pieces_delete_by_time 0 means the debris stays: no timed removal for the head's pieces, and
// the flying pieces' effects never expire with them.
TEST_F(TurretDamageTest, WithNoDeleteTimeTheDebrisStays) {
  FlyingPiece();
  engine_config.pieces_delete_by_time = 0;
  TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
  for (int i = 0; i < 10; ++i) post.destr_pieces.Append() = "piece";
  Build("t");
  DestroyTurret("t");
  EXPECT_TRUE(timed_removals.TimedRemovals.Empty());
  Map<PhysicsObjectEffect>& effects = physics_object_effects.PhysicsObjectEffects;
  const int64_t flying = effects.Size();
  ASSERT_GT(flying, 0);
  for (int frame = 0; frame < 50; ++frame) {
    UpdatePhysicsObjectEffects();
    UpdateTimedRemovals();
  }
  EXPECT_EQ(effects.Size(), flying);
  for (effects.Reset(); const PhysicsObjectEffect* e = effects.Next();)
    EXPECT_TRUE(IsEntity(e->entity));
}

TEST_F(TurretDamageTest, AfterItsDelayTheTurretComesBackWholeAtHomeAndMustRiseAgain) {
  TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
  post.fire_pos = {0, 1.5f, 0, 0.5f};
  post.fire_pos_mv_sound = "rise";
  Turret& t = Build("t");
  // A raider in range is the target that makes the pop-up turret deploy within 5 frames.
  Place("raider", "sentry", "raiders", 0, 100);
  Frames(5);
  ASSERT_EQ(t.deployed, 1);
  DamageTurret("t", 100, "explosive", 0);
  ASSERT_FLOAT_EQ(t.life, 0);
  // 100 frames of countdown: after 99 one is left, and the 100th brings the turret back with 50
  // life.
  Frames(99);
  EXPECT_FLOAT_EQ(t.life, 0) << "one frame of the countdown is left";
  EXPECT_EQ(t.respawn_countdown, 1);
  Frames(1);
  EXPECT_FLOAT_EQ(t.life, 50);
  EXPECT_EQ(t.respawn_countdown, 0);
  EXPECT_FLOAT_EQ(t.y, 0);
  EXPECT_NEAR(World(t.base_entity).position.y, 0, 1e-4);
  EXPECT_NEAR(World(t.box_entity).position.y, 0, 1e-4);
  EXPECT_FALSE(Hidden(t.base_entity));
  EXPECT_FALSE(BodyOff(t.base_entity));
  EXPECT_FALSE(Hidden(t.head_entity));
  EXPECT_TRUE(Hidden(t.wreck_entity));
  EXPECT_TRUE(BodyOff(t.wreck_entity));
  EXPECT_FALSE(Model().lights.at(*t.lights.First()).hidden);
  EXPECT_FALSE(Hidden(t.scorch_entity)) << "the scorch mark stays";
  EXPECT_EQ(t.deployed, 0);
  EXPECT_EQ(t.deploy_sound_played, 0);
  Frames(1);
  EXPECT_EQ(t.deploy_sound_played, 1) << "it finds its target and rises again";
  // Rising again takes it to fire_pos[3], 0.5.
  EXPECT_NEAR(t.y, 0.5f, 1e-5);
}

TEST_F(TurretDamageTest, WithoutARespawnDelayItNeverComesBack) {
  // A respawn delay of 0 leaves no countdown, so 500 frames later it is still destroyed.
  turret_types.TurretTypes.FindOrAdd("post").respawn_delay = 0;
  Turret& t = Build("t");
  DamageTurret("t", 100, "shot", 0);
  Frames(500);
  EXPECT_FLOAT_EQ(t.life, 0);
  EXPECT_TRUE(Hidden(t.base_entity));
}

TEST_F(TurretDamageTest, ASceneChangeFreesEveryObjectOfItsTurretsAndTheirGrenades) {
  LoadScene("turret=gate,post,guards,3,0,-2\n");
  // Copied, because the scene change empties Turrets and a pointer into it would dangle.
  Turret t = *turrets.Turrets.Find("gate");
  // A live grenade tied to the turret's base; the scene change must free it with the turret.
  live_grenades.LiveGrenades.Append() = {"f_grenade-1", t.base_entity, 0};
  LoadScene("; nothing here\n", "empty.scn");
  EXPECT_TRUE(turrets.Turrets.Empty());
  EXPECT_TRUE(live_grenades.LiveGrenades.Empty());
  for (int64_t e : {t.base_entity, t.head_entity, t.box_entity, t.pivot_entity, t.gun_entity,
                    t.flash_entity, t.wreck_entity, t.scorch_entity, t.shell_entity})
    EXPECT_FALSE(IsEntity(e)) << e;
  EXPECT_FALSE(IsBillboardGroup(t.lifebar_fill));
  EXPECT_FALSE(IsLight(*t.lights.First()));
}

}  // namespace
