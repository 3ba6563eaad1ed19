// World collisions: the pairs and contacts of each checked frame, the collision sounds of placed
// objects by impulse, the racing flyer's crashes and live grenades set off by a contact.
#include "actors/world_collisions.h"

#include "combat_fixture.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/actors_per_frame.h"
#include "model/collisions.h"
#include "model/engine_config.h"
#include "model/live_grenades.h"
#include "model/player_control.h"

namespace {

// Planks knock with "wood_1" above an impulse of 3, a knock at most every 4 frames.
void SetUpCollisionSounds() {
  // Impulses whose components sum to a size of 3 or less make no sound; after a sound, or a strong
  // hit, a countdown of 4 frames must run out first.
  engine_config.collide_snd_min_impulse = 3;
  engine_config.collide_snd_add_delay = 4;
  Type("plank").collide_sound_type = "wooden";
  sound_light_defs.CollideSoundTypes.FindOrAdd("wooden").sounds.Append() = "wood_1";
}

// What the physics reports for the last step.
void Report(int64_t first, int64_t second, kengine::Vec3 contact = {}, kengine::Vec3 impulse = {}) {
  // Appends to the physics report that UpdateCollisions reads; tests clear Model().collisions
  // themselves when a case must start empty.
  Model().collisions.push_back({first, second, contact, impulse});
}

class WorldCollisionsTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SetUpCollisionSounds();
  }
  // Lists the pairs in the order UpdateCollisions recorded them.
  static std::vector<std::array<int64_t, 2>> Pairs() {
    std::vector<std::array<int64_t, 2>> pairs;
    for (const ContactPair& p : Items(collisions.ContactPairs))
      pairs.push_back({p.first_entity, p.second_entity});
    return pairs;
  }
};

TEST_F(WorldCollisionsTest, PairsAreListedAndALaterPairOfTheSameFirstEntityKeepsTheContact) {
  Report(5, 6, {1, 2, 3});
  Report(5, 7, {4, 5, 6});
  // Entity 5 is the second body here, so this pair files its contact under 8, not 5.
  Report(8, 5, {7, 8, 9});
  UpdateCollisions();
  EXPECT_EQ(Pairs(), (std::vector<std::array<int64_t, 2>>{{5, 6}, {5, 7}, {8, 5}}));
  const CollisionContact* c = collisions.CollisionContacts.Find("5");
  ASSERT_NE(c, nullptr);
  // The later pair (5, 7) overwrote the contact of (5, 6): other entity 7 and point (4, 5, 6).
  EXPECT_EQ(c->other_entity, 7);
  EXPECT_EQ(c->contact_point, (Vec3{4, 5, 6}));
  // Two contacts, keyed by first entity: "5" and "8".
  EXPECT_EQ(collisions.CollisionContacts.Size(), 2);
  // The next check starts afresh.
  Model().collisions.clear();
  UpdateCollisions();
  EXPECT_TRUE(collisions.ContactPairs.Empty());
  EXPECT_TRUE(collisions.CollisionContacts.Empty());
}

TEST_F(WorldCollisionsTest, NoCheckRunsDuringTheStartDelayAndTheOldContactsStay) {
  // A start delay of 2 skips the first two checks and counts down to 0.
  engine_config.collide_check_start_delay_cnt = 2;
  Report(5, 6);
  UpdateCollisions();
  EXPECT_TRUE(collisions.ContactPairs.Empty());
  UpdateCollisions();
  EXPECT_TRUE(collisions.ContactPairs.Empty());
  // The third call finds the count at 0 and checks the same report still held in
  // Model().collisions.
  UpdateCollisions();
  EXPECT_EQ(collisions.ContactPairs.Size(), 1);
  EXPECT_EQ(engine_config.collide_check_start_delay_cnt, 0);
}

TEST_F(WorldCollisionsTest, AStrongCollisionSoundsForAPlacedObjectAndSilencesTheNextFrames) {
  const int64_t plank = Wall(0, 0, 0, 2, "plank");
  struct Case {
    const char* what;
    int64_t first;
    kengine::Vec3 impulse;
    bool sound;
    int64_t countdown_after;
  } cases[] = {
      {"opposite components cancel out: (5, -5, 0) is 0", plank, {5, -5, 0}, false, 0},
      {"a strong hit of two bodies that are not placed", 99, {0, 4, 0}, false, 4},
      {"the placed object's hit while the countdown runs", plank, {0, 9, 0}, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case checks only its own pair, while the countdown carries over from the case before.
    Model().collisions.clear();
    Report(c.first, 1, {}, c.impulse);
    UpdateCollisions();
    EXPECT_EQ(Playing("wood_1"), c.sound);
    EXPECT_EQ(collisions.collide_sound_countdown, c.countdown_after);
  }
  // With the countdown cleared, (0, -9, 0) sums to -9, whose size passes 3: the plank knocks and
  // the countdown restarts at 4.
  collisions.collide_sound_countdown = 0;
  Model().collisions.clear();
  Report(plank, 1, {}, {0, -9, 0});
  UpdateCollisions();
  EXPECT_TRUE(Playing("wood_1"));
  EXPECT_EQ(collisions.collide_sound_countdown, 4);
}

class RaceCrashTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    SetUpCollisionSounds();
    // Crash handling below only happens in a race scene.
    world_values.scene_type = kSceneRace;
    engine_config.actor_cam_speed_delta = 0.3f;
    Model().particle_scripts.insert("race_spark_hit_1");
    Model().particle_scripts.insert("race_smoke_hit_1");
    actor_types.ActorTypes.FindOrAdd("droid").collide_dmg_race = 2;
    CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
    body_ = ActorOf(kHeroActorName).phys_entity;
    ActorOf(kHeroActorName).life = 100;
  }
  int64_t body_ = 0;
};

TEST_F(RaceCrashTest, TheFlyerLosesSpeedAndWhereItIsTheFirstBodyIsHurtAndSparks) {
  struct Case {
    const char* what;
    bool first;
    // Each crash takes actor_cam_speed_delta of 0.3 off the speed: 5 becomes 4.7 and the life lost
    // is collide_dmg_race 2 × 4.7 = 9.4.
    float speed, speed_after, life_lost;
  } cases[] = {
      {"the damage takes the speed after the loss", true, 5, 4.7f, 2 * 4.7f},
      {"at 1.2 the loss leaves 0.9: no damage", true, 1.2f, 0.9f, 0},
      {"never below 0", true, 0.1f, 0, 0},
      {"the second body of its pairs only loses speed", false, 5, 4.7f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Model().collisions.clear();
    ActorOf(kHeroActorName).life = 100;
    hero_motion.hero_speed = c.speed;
    if (c.first)
      Report(body_, 3, {1, 2, 3});
    else
      Report(3, body_, {1, 2, 3});
    UpdateCollisions();
    EXPECT_NEAR(hero_motion.hero_speed, c.speed_after, 1e-5);
    EXPECT_NEAR(ActorOf(kHeroActorName).life, 100 - c.life_lost, 1e-4);
    // Two emitters, one for each race particle script, appear at the contact point only when the
    // flyer is the pair's first body.
    EXPECT_EQ(EmittersNear(1, 2, 3).size(), c.first ? 2u : 0u);
    // Freeing the emitters keeps the next case's count at the same point from including these.
    FreeAllEmitters();
  }
}

TEST_F(RaceCrashTest, AFastFlyerIsPushedAwayFromTheContact) {
  MoveEntity2(body_, 10, 0, 0, kSpaceWorld);
  actors_frame.hero_speed_effective = 12;
  Report(body_, 3, {9, 0, 0});
  UpdateCollisions();
  // impulse_x takes the effective speed of 12, the speed the body is then pushed with.
  EXPECT_FLOAT_EQ(collisions.impulse_x, 12);
  EXPECT_NEAR(GetEntityAttribute(body_, kAttributeBodySpeed), 12, 1e-3);
  // A contact point that sums to 0 gives no sparks and no push.
  Model().collisions.clear();
  MoveEntity2(body_, 10, 0, 0, kSpaceWorld);
  Report(body_, 3, {1, -1, 0});
  UpdateCollisions();
  // With no push the body's speed reads 0.
  EXPECT_NEAR(GetEntityAttribute(body_, kAttributeBodySpeed), 0, 1e-3);
}

TEST_F(WorldCollisionsTest, AGrenadeTouchingAnythingIsSetOffUnlessOnlyItsFuseMay) {
  const int64_t thrown = Wall(0, 0, 0, 1), timed = Wall(5, 0, 0, 1), gone = 777;
  active_objects.ActiveObjects.FindOrAdd("g1").fuse_countdown = 90;
  active_objects.ActiveObjects.FindOrAdd("g2").fuse_countdown = 90;
  List<LiveGrenade>& live = live_grenades.LiveGrenades;
  // The third field is timer_only: g2 may only go off by its fuse.
  live.Append() = {"g1", thrown, 0};
  live.Append() = {"g2", timed, 1};
  live.Append() = {"g3", gone, 0};
  Report(4, thrown);
  Report(timed, 4);
  UpdateCollisions();
  EXPECT_EQ(active_objects.ActiveObjects.Find("g1")->fuse_countdown, 0);
  EXPECT_EQ(active_objects.ActiveObjects.Find("g2")->fuse_countdown, 90);
  // Only g2 remains: g1 went off and left the list, and g3, whose entity 777 no Wall built, is
  // gone from it as well.
  ASSERT_EQ(live.Size(), 1);
  EXPECT_EQ(live.First()->active_object, "g2");
  // ClearCollisions empties the live grenade list along with the pairs.
  ClearCollisions();
  EXPECT_TRUE(live.Empty());
  EXPECT_TRUE(collisions.ContactPairs.Empty());
}

}  // namespace
