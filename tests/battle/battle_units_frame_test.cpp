// The battle units once a frame: the sides' totals and the end of the battle, readiness, stun and
// shield countdowns, spot lights by the hour, periodic repair and damage, title sizes, part
// motions, the commanders' hover and the shot camera's follow.
#include "battle/battle_units_frame.h"

#include <cmath>

#include "battle_fixture.h"
#include "core/number_pools.h"
#include "model/actors.h"
#include "model/battle_shots.h"
#include "model/defs/movement_defs.h"
#include "model/environment.h"
#include "model/particles.h"
#include "model/shots.h"
#include "world/particles.h"

namespace {

// Two plain droids of life 100, the own one on cell (1, 1) and the enemy on (6, 6); some tests
// respawn own_ with a changed droid type, and the helpers then reach the new unit.
class BattleUnitsFrameTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    own_ = Spawn(1, "plain", 1, 1, 100.0f);
    enemy_ = Spawn(2, "plain", 6, 6, 100.0f);
  }

  // Looks the unit up through own_ on every call, so a reference taken after own_ is reassigned
  // names the respawned unit, not the first one.
  BattleUnit& Own() { return Unit(own_); }
  std::string own_, enemy_;
};

// Side 1 counts 50.4, 10 and 0.4, which give 50 + 10 + 0; side 2 holds the enemy's 100 and a
// commander whose life adds nothing.
TEST_F(BattleUnitsFrameTest, TheSidesCountTheirDroidsLivesAndASideWithOnlyItsCommanderHasLost) {
  Spawn(1, "turreted", 2, 2, 10.0f);
  Unit(Spawn(1, "turreted", 3, 3, 10.0f)).life = 0.4f;
  std::to_string(SpawnBattleCommander(2, kCommanderType));
  Own().life = 50.4f;
  UpdateBattleUnits();
  EXPECT_EQ(battle_units.battle_units_side1, 50 + 10 + 0);  // rounded after each addition
  EXPECT_EQ(battle_units.battle_units_side2, 100);
  EXPECT_EQ(battle_values.battle_over, 0);

  Unit(enemy_).life = 0.0f;  // the commander alone does not count
  UpdateBattleUnits();
  EXPECT_EQ(battle_units.battle_units_side2, 0);
  // Side 2 still has its commander, yet the battle ends as soon as its droids' total reaches 0.
  EXPECT_EQ(battle_values.battle_over, 1);
}

// Each case gives the bounds of life after the first tick and whether the effect must run out in
// that same tick by reaching its limit.
TEST_F(BattleUnitsFrameTest, RepairAndDamageTickUntilTheLimitOrTheirDuration) {
  struct Case {
    const char* kind;
    float value;
    float life;
    int64_t duration;
    float life_after_first_tick_low, life_after_first_tick_high;
    bool ended_by_limit;
  } cases[] = {
      {"recovery", 10, 95, 500, 96, 100, false},         // at most the 5 missing
      {"recovery", 10, 99.5f, 500, 99.5f, 99.5f, true},  // the half missing rounds to nothing
      {"destroy", 40, 30, 500, 1, 29, false},
      {"destroy", 40, 2.0f, 500, 1, 1, true},  // never below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.life));
    Own().life = c.life;
    Own().buffs.Clear();
    // Clearing first keeps an effect from the previous case from ticking into this one.
    UnitBuff& buff = Own().buffs.FindOrAdd(c.kind);
    buff = {"code", c.value, c.duration, 0};
    UpdateBattleUnits();  // a new effect ticks in the frame it lands
    EXPECT_GE(Own().life, c.life_after_first_tick_low);
    EXPECT_LE(Own().life, c.life_after_first_tick_high);
    EXPECT_EQ(Own().title_dirty, 0);  // redrawn in the same frame
    // An effect that has run out stays in the map with value 0, so Find still returns it and can
    // be dereferenced here.
    const bool ended = Own().buffs.Find(c.kind)->value == 0.0f;
    if (c.ended_by_limit) {
      EXPECT_TRUE(ended);
    }
    // While the effect lasts, the next tick comes skill_effect_time + 1 frames after this one:
    // with 60, this frame ticks, the next 60 do not, and the 61st does.
    if (!ended) {
      EXPECT_EQ(Own().buffs.Find(c.kind)->tick_countdown, battle_values.skill_effect_time);
      const float before = Own().life;
      for (int64_t i = 0; i < battle_values.skill_effect_time; ++i) UpdateBattleUnits();
      EXPECT_EQ(Own().life, before);  // no tick before skill_effect_time + 1 frames
      UpdateBattleUnits();
      EXPECT_NE(Own().life, before);
    }
  }

  // An effect of value 0 does nothing and does not count down; a destroyed unit's are frozen.
  Own().buffs.Clear();
  Own().life = 50.0f;
  // Value 0 must leave both life and duration alone; the attack effect of duration 1 is there to
  // show that effects with a value still run out.
  Own().buffs.FindOrAdd("recovery") = {"code", 0.0f, 10, 0};
  Own().buffs.FindOrAdd("attack") = {"code", 20.0f, 1, 0};
  Unit(enemy_).buffs.FindOrAdd("recovery") = {"code", 10.0f, 10, 0};
  // The enemy is dead, so its recovery must keep its duration of 10 through the three frames.
  Unit(enemy_).life = 0.0f;
  for (int i = 0; i < 3; ++i) UpdateBattleUnits();
  EXPECT_EQ(Own().buffs.Find("recovery")->duration, 10);
  EXPECT_FLOAT_EQ(Own().life, 50.0f);
  EXPECT_FLOAT_EQ(Own().buffs.Find("attack")->value, 0.0f);  // two frames and it has run out
  EXPECT_EQ(Unit(enemy_).buffs.Find("recovery")->duration, 10);
}

// Shield time 2 shows the shield for one frame and hides it on the second, when the countdown
// reaches 0.
TEST_F(BattleUnitsFrameTest, StunAndShieldCountDownAndTheShieldGoesOutOfSight) {
  DroidType("plain", false).shield_obj_type = "shield";
  own_ = Spawn(1, "plain", 2, 1, 100.0f);
  Own().emi_stun = 100;
  Own().shield_time = 2;
  // The shield entity is unhidden first, so hiding it can only come from the countdown.
  HideEntity(Own().shield_entity, 0);
  ASSERT_TRUE(IsEntity(Own().shield_entity));
  UpdateBattleUnits();
  // The first spark comes at once, the next one 30 to 90 frames later.
  EXPECT_GE(Own().emi_effect_timer, 30);
  EXPECT_LE(Own().emi_effect_timer, 90);
  EXPECT_FALSE(Entity(Own().shield_entity).hidden);
  UpdateBattleUnits();
  EXPECT_EQ(Own().shield_time, 0);
  EXPECT_TRUE(Entity(Own().shield_entity).hidden);
  // 200 more frames are enough for a stun of 100 to reach 0 and for both countdowns to stay there
  // rather than go negative.
  for (int i = 0; i < 200; ++i) UpdateBattleUnits();
  EXPECT_EQ(Own().emi_stun, 0);
  EXPECT_EQ(Own().shield_time, 0);
}

TEST_F(BattleUnitsFrameTest, StunSparksGoOutWhenTheStunEnds) {
  // The spark script must be registered, or no effect could be started and the count below would
  // stay 0.
  Model().particle_scripts.insert("cdrd_emi_hit_2");
  own_ = Spawn(1, "plain", 2, 1, 100.0f);
  Own().emi_stun = 600;
  int64_t most_alive = 0;
  for (int i = 0; i < 600; ++i) {
    UpdateParticleEffects();
    UpdateBattleUnits();
    most_alive = std::max(most_alive, particles.ParticleEffects.Size());
  }
  EXPECT_EQ(Own().emi_stun, 0);
  // Several sparks burn at once while the stun lasts; none outlives it.
  EXPECT_GT(most_alive, 3);
  // Two more particle updates let the last sparks end; no effect and no emitter may be left.
  for (int i = 0; i < 2; ++i) UpdateParticleEffects();
  EXPECT_TRUE(particles.ParticleEffects.Empty());
  EXPECT_EQ(Model().emitters.size(), 0u);
}

// With a start hour of 20 and an end hour of 6, the lit window wraps past midnight: 23, 5 and 20
// are on, 6 and 12 are off.
TEST_F(BattleUnitsFrameTest, SpotLightsShineFromTheEveningThroughTheNight) {
  DroidLightSpot& spot = DroidType("lit", false).light_spot;
  spot.range = 30.0f;
  spot.light_spot_kind = 3;
  const std::string lit = Spawn(1, "lit", 3, 3);
  engine_config.cdrd_spot_on_min_time = 20;
  engine_config.cdrd_spot_on_max_time = 6;
  for (auto [hour, on] : {std::pair{23, 1}, {5, 1}, {6, 0}, {12, 0}, {20, 1}}) {
    SCOPED_TRACE(hour);
    // Seconds of the day: hour 23 gives 23 x 3600 + 1800 = 84600, which the frame must read as
    // 23:30.
    environment.world_time = static_cast<float>(hour * 3600 + 1800);
    UpdateBattleUnits();
    EXPECT_EQ(battle_units.clock_hour, hour);
    EXPECT_EQ(battle_units.clock_minute, 30);
    EXPECT_EQ(Unit(lit).light_on, on);
    EXPECT_EQ(Model().lights.at(Unit(lit).light).hidden, on == 0);
  }
}

// The hero stands level with the unit's height, moved only along x, so the distance is the x
// offset alone.
TEST_F(BattleUnitsFrameTest, TitlesShrinkWithTheViewersDistanceDownToTheirLeast) {
  Actor& hero = actors.Actors.FindOrAdd(actors.hero_actor_name);
  const float x = WorldPosition(Own().base_entity).x, z = WorldPosition(Own().base_entity).z;
  // The size is 5 x distance / 350, capped at 5 (400 would give 5.71) and floored at 2.2 (100
  // would give 1.43); 300 gives 4.286. Each height is a third of its width.
  for (auto [distance, size] :
       {std::pair{400.0f, 5.0f}, {300.0f, 5.0f * 300 / 350}, {100.0f, 2.2f}}) {
    SCOPED_TRACE(distance);
    hero.x = x + distance;
    hero.y = Own().height;
    hero.z = z;
    UpdateBattleUnits();
    const kengine::Billboard& b = Model().billboard_groups.at(Own().title_group).billboards.at(0);
    EXPECT_NEAR(b.width, size, 1e-4);
    EXPECT_NEAR(b.height, size / 3, 1e-4);
  }
}

// Readiness starts at 0 and may rise to the type's max_able_resp of 100; 120 frames leave it room
// to reach that limit.
TEST_F(BattleUnitsFrameTest, ReadinessFillsUpAPointAFrameAndRedrawsTheGaugeNowAndThen) {
  combat_droid_types.CombatDroidTypes.FindOrAdd(kCommanderType).max_able_resp = 100;
  const std::string commander = std::to_string(SpawnBattleCommander(1, kCommanderType));
  BattleUnit& c = Unit(commander);
  c.readiness = 0;
  c.readiness_step = 0;
  int redraws = 0;
  for (int i = 0; i < 120; ++i) {
    const int64_t step = c.readiness_step;
    UpdateBattleUnits();
    // The title's redraw clears the flag in the same frame: count the step's restarts instead.
    redraws += c.readiness_step > step;
  }
  EXPECT_EQ(c.readiness, 100);
  // 100 / 3 is 33 in integer division, so 34 restarts of the step are expected while readiness
  // climbs from 0 to 100.
  EXPECT_EQ(redraws, 100 / 3 + 1);
}

TEST_F(BattleUnitsFrameTest, PartsTurnForTheirFramesAndSlideOutAndBackWithoutLength) {
  // Each motion pairs a kind with a vector and two numbers; the tests below vary these to cover a
  // turn, a looping slide, a slide of zero length and one whose second number exceeds its first.
  movement_defs.MovementDefs.FindOrAdd("spin") = {"turn_rel", {0, 10, 0}, 0, 0};
  movement_defs.MovementDefs.FindOrAdd("recoil") = {"move_loop_fix", {0, 0, -0.3f}, 0.1f, 0.0005f};
  movement_defs.MovementDefs.FindOrAdd("still") = {"move_fix", {0, 0, 0}, 0.1f, 1.0f};
  movement_defs.MovementDefs.FindOrAdd("stuck") = {"move_fix", {0, 0, 2.0f}, 0.1f, 0.5f};
  DroidPart& part = *Own().parts.First();
  part.moving = 1;
  part.move_kind = "spin";
  part.move_frames = 3;
  const float yaw = EntityYaw(part.entity);
  // Three frames of 10 degrees turn the part by 30; the two extra frames show that it stops, and
  // the fmod folds a wrap past 360 back into range.
  for (int i = 0; i < 5; ++i) UpdateBattleUnits();
  EXPECT_EQ(part.moving, 0);
  EXPECT_NEAR(std::fmod(EntityYaw(part.entity) - yaw + 360.0f, 360.0f), 30.0f, 1e-3);

  part.moving = 1;
  part.move_kind = "recoil";
  part.move_dir = 1;
  int frames = 0, turned_back_at = 0;
  while (part.moving == 1 && frames < 200) {
    UpdateBattleUnits();
    ++frames;
    // The first frame with move_dir -1 marks where the slide turned back; it must come after frame
    // 1, so the part moved out before returning.
    if (part.move_dir == -1 && turned_back_at == 0) turned_back_at = frames;
  }
  EXPECT_EQ(part.moving, 0);
  EXPECT_GT(turned_back_at, 1);
  EXPECT_GE(part.offset[2], 0.0f);

  // A slide without length has no way to ease along: it ends at once, without NaN.
  part.moving = 1;
  part.move_kind = "still";
  part.move_dir = 1;
  // A zero offset and a zero vector give a slide of length 0; this checks that the part stops at
  // once and no NaN appears.
  part.offset = {0, 0, 0};
  UpdateBattleUnits();
  EXPECT_EQ(part.moving, 0);
  EXPECT_FALSE(std::isnan(part.offset[0]));
  EXPECT_FALSE(std::isnan(WorldPosition(part.entity).x));

  // An easing stronger than the speed stops the part on its way rather than throwing it away.
  part.moving = 1;
  part.move_kind = "stuck";
  part.offset = {0, 0, 0};
  // After 100 frames the part must sit partway along its 2-unit slide, neither still at the start
  // nor past the end.
  for (int i = 0; i < 100; ++i) UpdateBattleUnits();
  EXPECT_GT(part.offset[2], 0.0f);
  EXPECT_LT(part.offset[2], 2.0f);
}

TEST_F(BattleUnitsFrameTest, ACommanderHoversNearItsHome) {
  CombatDroidType& t = combat_droid_types.CombatDroidTypes.FindOrAdd(kCommanderType);
  t.idle_move_shift = 2.0f;
  t.idle_move_speed = 0.5f;
  t.entity_base = {"cube_body", 0, 0, 0};
  BattleUnit& c = Unit(std::to_string(SpawnBattleCommander(2, kCommanderType)));
  float farthest = 0.0f;
  // Tracks the largest distance of x, z and world_y from idle_home on any axis; idle_home is
  // indexed as x, z, then y, as the code stores it.
  for (int i = 0; i < 300; ++i) {
    UpdateBattleUnits();
    farthest =
        std::max({farthest, std::fabs(c.world_x - c.idle_home[0]),
                  std::fabs(c.world_z - c.idle_home[1]), std::fabs(c.world_y - c.idle_home[2])});
  }
  EXPECT_GT(farthest, 0.0f);
  // The shift of 2 bounds the hover, with the speed of 0.5 as the margin one frame can overshoot.
  EXPECT_LE(farthest, 2.0f + 0.5f);
  // The base entity's world height must match the unit's world_z field.
  EXPECT_NEAR(WorldPosition(c.base_entity).y, c.world_z, 1e-4);
}

TEST_F(BattleUnitsFrameTest, ACommandersIdleEffectFollowsItsAnchorWhileItHovers) {
  Model().particle_scripts.insert("hover_dust");
  CombatDroidType& t = combat_droid_types.CombatDroidTypes.FindOrAdd(kCommanderType);
  t.idle_move_shift = 2.0f;
  t.idle_move_speed = 0.5f;
  t.entity_base = {"cube_body", 0, 0, 0};
  t.idle_particle = {"hover_dust", 0, -0.5f, 0};
  BattleUnit& c = Unit(std::to_string(SpawnBattleCommander(1, kCommanderType)));
  ASSERT_TRUE(IsParticleEmitter(c.idle_emitter));
  // An endless effect of the script, started at the anchor half a data unit under the commander.
  int endless = 0;
  for (const ParticleEffect& e : Items(particles.ParticleEffects))
    if (e.script == "hover_dust" && e.emitter == c.idle_emitter && e.frames_left == -1) ++endless;
  EXPECT_EQ(endless, 1);
  // Reads the emitter's position through the engine handle rather than the unit's fields, so it
  // checks where the engine really draws the effect.
  auto emitter_at = [&] {
    return kengine::world_transform(
               kengine::MakeHandle(kengine::EngineKind::kParticleEmitter, c.idle_emitter))
        .position;
  };
  EXPECT_NEAR(emitter_at().y, 15.0f, 1e-3);
  // For 50 frames the emitter must stay on the anchor in x and z and at world_z - 5 in height,
  // keeping pace with the hover each frame.
  for (int i = 0; i < 50; ++i) {
    UpdateParticleEffects();
    UpdateBattleUnits();
    const kengine::Vec3 anchor = WorldPosition(c.idle_anchor);
    ASSERT_NEAR(emitter_at().x, anchor.x, 1e-3) << i;
    ASSERT_NEAR(emitter_at().y, c.world_z - 5.0f, 1e-3) << i;
    ASSERT_NEAR(emitter_at().z, anchor.z, 1e-3) << i;
  }
  EXPECT_TRUE(IsParticleEmitter(c.idle_emitter));
}

TEST_F(BattleUnitsFrameTest, TheShotCameraFollowsItsShotThenLingersAndGoes) {
  const int64_t camera = number_pools.clip_camera_number;
  CreateCamera(camera, 0, 0, 100, 100);
  ShotCameraState& c = battle_shots.shot_camera_state;
  // The camera is active on shot 3001 and lingers for 2 frames; the expected height of 25 adds the
  // 5 to the 20 given here.
  c = {1, 10, 20, -30, 5, "3001", 0, 0, 0, 2};
  Shot& shot = shots.Shots.FindOrAdd("3001");
  shot.pos = {100, 20, 0};
  UpdateBattleUnits();
  EXPECT_FLOAT_EQ(CameraY(camera), 25.0f);
  EXPECT_FLOAT_EQ(c.look_x, 100.0f);
  shots.Shots.Clear();
  // With the shot gone, the camera stays active for two frames and keeps its last look point; the
  // third frame ends it and frees the clip camera.
  for (int i = 0; i < 2; ++i) UpdateBattleUnits();
  EXPECT_EQ(c.active, 1);
  EXPECT_FLOAT_EQ(c.look_x, 100.0f);
  UpdateBattleUnits();
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(IsCamera(camera), 0);
}

}  // namespace
