/*
 * Drives the turret step one frame at a time against the fixture's "post" turret and placed
 * sentries, and checks what it leaves behind: which actor becomes the target, when shots leave and
 * what they carry, how the box, head and gun turn, how a pop-up turret rises, when the health bars
 * and muzzle flash show, and what a grenade turret throws. Most tests build a turret at the
 * origin, place actors, run Frames or FiringFrames, then read the turret record, the shot list or
 * model entities. Looping tests clear turrets and free their actors at the end of each case so the
 * names can be reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/actor_death.h"
#include "model/active_objects.h"
#include "model/engine_config.h"
#include "model/live_grenades.h"
#include "model/particles.h"
#include "model/physics_object_effects.h"
#include "model/shots.h"
#include "platform/engine.h"
#include "turret_fixture.h"

namespace {

using TurretUpdateTest = TurretTest;

// The frames, counted from 1, in which the turret fired one shot.
std::vector<int> FiringFrames(int frames) {
  std::vector<int> fired;
  for (int i = 1; i <= frames; ++i) {
    // A frame counts as firing when the shot list grew during it, so frames are numbered from 1
    // and compared with the reload cycle.
    const int64_t before = shots.Shots.Size();
    UpdateTurrets();
    if (shots.Shots.Size() > before) fired.push_back(i);
  }
  return fired;
}

TEST_F(TurretUpdateTest, TheTargetIsTheFirstVisibleActorOfAnotherFactionInRange) {
  // The turret stands at the origin and sentries stand along +z; with view_dist 20 sight reaches
  // 200 units, so 100, 150 and 60 are in view while 210 is not.
  struct Case {
    const char* what;
    const char* first_faction;
    float first_z;
    const char* second_faction;  // nullptr: none
    float second_x, second_z;
    bool wall_between;
    int expected;  // 0 none, 1 the first actor, 2 the second
  } cases[] = {
      {"a hostile in range and sight", "raiders", 100, nullptr, 0, 0, false, 1},
      {"its own faction is never a target", "guards", 100, nullptr, 0, 0, false, 0},
      {"beyond view_dist x 10", "raiders", 210, nullptr, 0, 0, false, 0},
      // "a_second" comes before "a_first" in the map's order.
      {"two hostiles: the first in map order, not the nearer", "raiders", 60, "raiders", 60, 150,
       false, 2},
      // The ray meets the friend's body first: the hostile behind it is not seen.
      {"a friend in the line of fire shields the hostile", "guards", 60, "raiders", 0, 150, false,
       0},
      {"a wall hides it", "raiders", 150, nullptr, 0, 0, true, 0},  // last: the wall stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the turret under the same name "t" because the previous case cleared the
    // turret map.
    const Turret& t = Build("t");
    const Actor& first = Place("a_first", "sentry", c.first_faction, 0, c.first_z);
    const Actor* second =
        c.second_faction ? &Place("a_second", "sentry", c.second_faction, c.second_x, c.second_z)
                         : nullptr;
    // The wall goes up before the single frame, so that frame's sight check already meets it.
    if (c.wall_between) Wall(100);
    // The order check keeps the map-order case honest: if "a_second" did not come first, expecting
    // 2 would prove nothing about order.
    if (second) {
      actors.Actors.Reset();
      ASSERT_EQ(actors.Actors.Next(), second);
    }
    Frames(1);
    const int64_t expected = c.expected == 1   ? first.model_entity
                             : c.expected == 2 ? second->model_entity
                                               : 0;
    EXPECT_EQ(t.target_entity, expected);
    // Clearing turrets and freeing both actors lets the next case reuse "t", "a_first" and
    // "a_second".
    turrets.Turrets.Clear();
    FreeActor("a_first");
    if (second) FreeActor("a_second");
  }
}

TEST_F(TurretUpdateTest, ItFiresOnceEveryDelayPlusOneFramesAndOnlyWithinItsReach) {
  Build("t");
  Place("raider", "sentry", "raiders", 0, 100);
  // The reload cycle runs from the first frame: 0 - 1 wraps to the delay of 30.
  EXPECT_EQ(FiringFrames(62), (std::vector<int>{31, 62}));
  // range keeps the gun's max_dist of 40 unscaled, while the reach check works in world units of
  // 40 × 10 = 400.
  const Shot& shot = *shots.Shots.Current();
  EXPECT_EQ(shot.shooter, "t");
  EXPECT_EQ(shot.shooter_kind, "turret");
  EXPECT_FLOAT_EQ(shot.damage, 5);
  EXPECT_FLOAT_EQ(shot.range, 40);
  // Accuracy 100: straight at the target, 40 + 40 / 100 x 5 (whole numbers) from the gun point.
  EXPECT_NEAR(shot.aim[0], shot.start[0], 0.5f);
  EXPECT_NEAR(shot.aim[2], shot.start[2] + 40, 0.5f);
  // flash_time takes the pellet's shot_flash_showtime of 3, and no frame has run since the shot in
  // frame 62.
  EXPECT_EQ(turrets.Turrets.Find("t")->flash_time, 3);
  EXPECT_TRUE(IsEntity(shot.entity));
  // With a 31-frame cycle the next shot would fall in frame 93, so 30 frames after frame 62 the
  // counter stands one short, at 1.
  Frames(30);
  EXPECT_EQ(turrets.Turrets.Find("t")->reload, 1) << "the cycle runs on without firing";
}

TEST_F(TurretUpdateTest, ATargetInSightButBeyondReachIsAimedAtButNotFiredOn) {
  // Only the reach shrinks: max_dist 5 gives 50 units, while sight stays at view_dist 20, or 200
  // units.
  weapon_types.GunTypes.FindOrAdd("Turret gun").max_dist = 5;  // reach 50
  const Turret& t = Build("t");
  // At x 100 the raider is inside the 200 of sight but beyond the 50 of reach.
  const Actor& raider = Place("raider", "sentry", "raiders", 100, 0);
  EXPECT_TRUE(FiringFrames(40).empty());
  EXPECT_EQ(t.target_entity, raider.model_entity);
  // The box turned toward +x about the vertical only, and the head took its yaw.
  EXPECT_NEAR(std::fabs(EntityYaw(t.box_entity)), 90, 1);
  EXPECT_NEAR(EntityYaw(t.head_entity), EntityYaw(t.box_entity), 1e-3);
  // gun_coord's -1 along z puts the gun 10 units ahead of the pivot, so x above 9 is only reached
  // once that offset has swung onto +x.
  EXPECT_GT(World(t.gun_entity).position.x, 9) << "the gun now points along +x";
}

TEST_F(TurretUpdateTest, AHangingTurretMirrorsThePivotsPitchOnItsHead) {
  struct Case {
    const char* orientation;
    float sign;
  } cases[] = {{"up", 1}, {"down", -1}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].orientation);
    // The shared type is changed in place, so each case must set its own orientation before
    // building.
    turret_types.TurretTypes.FindOrAdd("post").orientation = cases[i].orientation;
    const Turret& t = Build(std::string("t_") + cases[i].orientation);
    // High above the turret and ahead: a pitch well away from 0.
    Actor& flyer = Place("flyer", "sentry", "raiders", 0, 100);
    // Both the actor record and its physics body are raised to 60, so the target reads as 60 above
    // the floor from either.
    flyer.y = 60;
    MoveEntity2(flyer.phys_entity, 0, 60, 100, kSpaceWorld);
    Frames(1);
    ASSERT_NE(t.target_entity, 0);
    // A pitch above 5 degrees keeps the sign check meaningful; near 0 the up and down cases would
    // pass alike.
    EXPECT_GT(std::fabs(EntityPitch(t.pivot_entity)), 5);
    // sign is 1 for "up" and -1 for "down": the head copies the pivot's pitch or its negation.
    EXPECT_NEAR(EntityPitch(t.head_entity), EntityPitch(t.pivot_entity) * cases[i].sign, 1e-3);
    turrets.Turrets.Clear();
    FreeActor("flyer");
  }
}

TEST_F(TurretUpdateTest, APopUpTurretRisesWithItsSoundAndFiresOnlyOnceUp) {
  turret_types.TurretTypes.FindOrAdd("post").fire_pos = {0, 1.4f, 0, 0.5f};
  turret_types.TurretTypes.FindOrAdd("post").fire_pos_mv_sound = "rise";
  const Turret& t = Build("popper");
  Frames(5);
  EXPECT_FLOAT_EQ(t.y, 0) << "no target: it stays down";
  EXPECT_EQ(t.deploy_sound_played, 0);
  // Only once a target exists does the turret start to rise.
  Place("raider", "sentry", "raiders", 0, 100);
  // 0.5 a frame up past 1.4: the level is passed by the 3rd move and seen in the 4th frame.
  EXPECT_TRUE(FiringFrames(3).empty());
  // Three moves of 0.5 from 0 reach 1.5, overshooting the 1.4 level instead of stopping on it.
  EXPECT_NEAR(t.y, 1.5f, 1e-4);
  EXPECT_NEAR(World(t.box_entity).position.y, 1.5f, 1e-4);
  EXPECT_EQ(t.deployed, 0);
  // The rise sound has played once during the three moving frames.
  EXPECT_EQ(t.deploy_sound_played, 1);
  Frames(1);
  // The fourth frame finds y past 1.4 and marks the turret deployed; until then FiringFrames saw
  // no shot.
  EXPECT_EQ(t.deployed, 1);
  EXPECT_NEAR(t.y, 1.5f, 1e-4) << "a deployed turret stays up";
}

TEST_F(TurretUpdateTest, APopUpTurretOfAnotherOrientationDriftsAndNeverFires) {
  TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
  post.fire_pos = {0, 1, 0, 0.5f};
  post.orientation = "fixed";
  // view_dist 1000 keeps the raider in sight throughout, so sight is not what keeps it from
  // firing.
  post.view_dist = 1000;
  const Turret& t = Build("drifter");
  Place("raider", "sentry", "raiders", 0, 100);
  EXPECT_TRUE(FiringFrames(40).empty());
  // y grows 0.5 in each of the 40 frames, 40 × 0.5 = 20, far past the 1.0 level, without ever
  // deploying.
  EXPECT_FLOAT_EQ(t.y, 20);
  EXPECT_EQ(t.deployed, 0);
}

TEST_F(TurretUpdateTest, HealthBarsShowNearTheHeroOnceDeployedAndShrinkWithLife) {
  struct Case {
    const char* what;
    float hero_z;
    const char* level;
    bool popup;  // a pop-up turret with no target stays down
    bool shown;
    float scale;
  } cases[] = {
      {"beyond 60", -70, "normal", false, false, 1},
      {"within 60", -48, "normal", false, true, 0.8f},
      {"close: at least 0.4", -10, "normal", false, true, 0.4f},
      {"hard: never", -10, "hard", false, false, 1},
      {"not deployed: hidden", -10, "normal", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // gm_lvl_hard names the active level; the "hard" case expects no bars at any distance.
    engine_config.gm_lvl_hard = c.level;
    TurretType& post = turret_types.TurretTypes.FindOrAdd("post");
    post.fire_pos = {0, 1, 0, c.popup ? 0.5f : 0};
    // view_dist 0 gives the turret no sight, so a pop-up turret here never finds a target and
    // stays down.
    post.view_dist = 0;
    Turret& t = Build("t");
    PlaceHero(0, c.hero_z);
    // With the hero's y at 0 the distance is z alone; the cases' scales fit distance / 60 with a
    // floor of 0.4: 48 / 60 = 0.8, while 10 / 60 falls below the floor.
    actors.Actors.Find(kHeroActorName)->y = 0;
    // 25 is half the type's maxlife of 50, so the fill shows half of its full 9.0 width.
    t.life = 25;
    Frames(1);
    EXPECT_EQ(GroupHidden(t.lifebar_fill), !c.shown);
    EXPECT_EQ(GroupHidden(t.lifebar_frame), !c.shown);
    const kengine::Billboard& fill = Model().billboard_groups.at(t.lifebar_fill).billboards[0];
    EXPECT_NEAR(fill.width, 9.0f * 0.5f * c.scale, 1e-4) << "half its life";
    EXPECT_NEAR(fill.height, 0.45f * c.scale, 1e-4);
    const kengine::Billboard& frame = Model().billboard_groups.at(t.lifebar_frame).billboards[0];
    // The frame keeps its full 9.9 width at any life, scaled only by distance.
    EXPECT_NEAR(frame.width, 9.9f * c.scale, 1e-4);
    turrets.Turrets.Clear();
    FreeActor(kHeroActorName);
  }
}

TEST_F(TurretUpdateTest, TheMuzzleFlashShowsWhileItsTimeRunsAndHidesAtZero) {
  const Turret& t = Build("t");
  Frames(1);
  EXPECT_TRUE(Hidden(t.flash_entity)) << "the first update hides it";
  // 3 frames of flash: shown after the next frame and hidden once the count has run down two
  // frames later.
  turrets.Turrets.Find("t")->flash_time = 3;
  Frames(1);
  EXPECT_FALSE(Hidden(t.flash_entity));
  Frames(2);
  EXPECT_TRUE(Hidden(t.flash_entity));
}

TEST_F(TurretUpdateTest, AGrenadeTurretThrowsAnActiveObjectThatGoesOffAtItsFirstContact) {
  Type("grenade_ball").action_type = "blast";
  object_types.ObjectTypes.FindOrAdd("grenade_ball").phys_type = 3;
  object_types.ObjectTypes.FindOrAdd("grenade_ball").phys_weight = 1;
  AmmoType& lob = weapon_types.AmmoTypes.FindOrAdd("lob");
  lob.type = "grenade";
  lob.bullet_form = "grenade_ball";
  lob.bullet_emitter.Append() = {"trail", 0};
  lob.bullet_emitter.Append() = {"spark", 0};
  lob.shot_flash_showtime = 2;
  turret_types.TurretTypes.FindOrAdd("post").ammo = "lob";
  Build("thrower");
  Place("raider", "sentry", "raiders", 0, 100);
  // A thrown grenade adds nothing to the shot list, so even frame 31, when the first throw falls,
  // shows no shot.
  EXPECT_EQ(FiringFrames(31).size(), 0u) << "a grenade is no shot";
  ASSERT_EQ(live_grenades.LiveGrenades.Size(), 1);
  // The record is copied so later checks do not depend on the list's cursor.
  const LiveGrenade g = *live_grenades.LiveGrenades.First();
  EXPECT_EQ(g.timer_only, 0);
  const ActiveObject* object = active_objects.ActiveObjects.Find(g.active_object);
  ASSERT_NE(object, nullptr);
  // rfind from position 0 only matches at the start, so this checks a name prefix.
  EXPECT_EQ(g.active_object.rfind("f_grenade-", 0), 0u);
  EXPECT_EQ(object->state, 1);
  // The linked emitter is named after the grenade's entity and runs the last bullet_emitter
  // script, "spark".
  EXPECT_EQ(object->linked_emitter, "gren" + std::to_string(g.entity));
  EXPECT_EQ(particles.ParticleEffects.Find(object->linked_emitter)->script, "spark");
  // The earlier trail follows the grenade's body and goes with it, instead of staying behind.
  PhysicsObjectEffect* follow =
      physics_object_effects.PhysicsObjectEffects.Find(std::to_string(g.entity));
  ASSERT_NE(follow, nullptr);
  ASSERT_EQ(follow->emitters.Size(), 1);
  EXPECT_EQ(Model().emitters.at(*follow->emitters.First()).script, "trail");
  // flash_time takes lob's shot_flash_showtime of 2 instead of the pellet's 3.
  EXPECT_EQ(turrets.Turrets.Find("thrower")->flash_time, 2);
}

}  // namespace
