// What an actor other than the hero fights: the enemy it sees within its sight radius and view
// cone and not behind a wall, the attacker that hurt it most, the turn toward the target, the
// attack within its gun's reach and the hunt beyond it, losing the target and going back to its
// patrol.
#include <cmath>
#include <string>
#include <vector>

#include "behaviour_fixture.h"
#include "model/turrets.h"

namespace {

using ActorBehaviourTest = BehaviourTest;

struct SightCase {
  const char* what;
  float x, z;  // the hero; the sentry stands at the origin
  bool wall;   // a wall across at z 50
  const char* state;
  float yaw = 180;  // the sentry's: 180 looks along +z
};

// The case by its name, in the test list and in failures.
void PrintTo(const SightCase& c, std::ostream* os) { *os << c.what; }

class SightTest : public BehaviourTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, AnEnemyInSightInsideTheConeIsAttackedWithinReachAndHuntedBeyond) {
  const SightCase& c = GetParam();
  PlaceHero(c.x, c.z);
  if (c.wall) Wall(50);
  Actor& sentry = PlaceSentry("sentry", 0, 0, c.yaw);
  Frames(1);
  EXPECT_EQ(sentry.ai_state, c.state);
  EXPECT_EQ(sentry.target_entity != 0, std::string(c.state) != "patrol");
  if (sentry.target_entity != 0) {
    EXPECT_EQ(sentry.target_entity, ActorOf(kHeroActorName).model_entity);
    EXPECT_EQ(sentry.target_name, kHeroActorName);
    EXPECT_EQ(sentry.target_kind, "actor");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Behaviour, SightTest,
    ::testing::Values(SightCase{"ahead_within_reach", 0, 100, false, "attack"},
                      // The attack distance is 200 - 200 / 8.
                      SightCase{"ahead_beyond_reach", 0, 250, false, "hunt"},
                      SightCase{"beyond_the_sight_radius_of_300", 0, 400, false, "patrol"},
                      SightCase{"beside_outside_the_cone", 100, 0, false, "patrol"},
                      SightCase{"behind", 0, -100, false, "patrol"},
                      SightCase{"ahead_behind_a_wall", 0, 100, true, "patrol"},
                      // Facing 0 (along -z), 10 degrees to the right the bearing is 350: the
                      // cone does not reach across 0, 10 degrees to the left it is in view.
                      SightCase{"across_the_seam_of_the_bearings", 17, -100, false, "patrol", 0},
                      SightCase{"left_of_the_seam", -17, -100, false, "attack", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ActorBehaviourTest, ATargetOffTheFacingIsTurnedToByTheTurnSpeedThenAttacked) {
  PlaceHero(40, 100);  // 22 degrees right of the sentry's facing
  Actor& sentry = PlaceSentry();
  Frames(1);
  EXPECT_EQ(sentry.ai_state, "turn");
  EXPECT_EQ(sentry.turn_dir, 1);
  EXPECT_NEAR(Yaw(sentry), 185, 0.01);
  // 22 degrees at 5 a frame: four more steps bring the target within 5.2 of the facing.
  Frames(4);
  EXPECT_EQ(sentry.turn_dir, 0);
  EXPECT_NEAR(Yaw(sentry), 202, 0.5);
  Frames(1);
  EXPECT_EQ(sentry.ai_state, "attack");
}

TEST_F(ActorBehaviourTest, AHuntMovesTowardTheLastSeenPlace) {
  Actor& hero = PlaceHero(0, 250);
  Actor& sentry = PlaceSentry();
  Frames(1);
  ASSERT_EQ(sentry.ai_state, "hunt");
  EXPECT_EQ(sentry.hunt_z, EntityZ(hero.model_entity));
  Frames(40);
  EXPECT_NEAR(sentry.z, 40 * 0.25f, 0.3f) << "a quarter unit a frame";
}

TEST_F(ActorBehaviourTest, ALostTargetIsDroppedUnlessTheActorTurnsAndThePatrolResumesLater) {
  Actor& hero = PlaceHero(0, 100);
  Actor& sentry = PlaceSentry();
  Frames(1);
  ASSERT_EQ(sentry.ai_state, "attack");
  EXPECT_EQ(sentry.patrol_delay, hero_values.actor_patrol_delay);
  // Out of view between two scans, not turning: dropped at once.
  MoveEntity2(hero.phys_entity, 0, 10, -100, kSpaceWorld);
  Frames(1);
  EXPECT_EQ(sentry.target_entity, 0);
  EXPECT_EQ(sentry.target_name, "");
  EXPECT_EQ(sentry.ai_state, "attack") << "it stands";
  // The frame it lost the target counted, it patrols again in the 101st.
  Frames(static_cast<int>(hero_values.actor_patrol_delay) - 1);
  EXPECT_EQ(sentry.ai_state, "attack");
  Frames(1);
  EXPECT_EQ(sentry.ai_state, "patrol");
}

TEST_F(ActorBehaviourTest, ATargetThatLeavesTheViewWhileTheActorTurnsIsKept) {
  Actor& hero = PlaceHero(40, 100);
  Actor& sentry = PlaceSentry();
  Frames(1);
  ASSERT_EQ(sentry.turn_dir, 1);
  MoveEntity2(hero.phys_entity, 0, 10, -100, kSpaceWorld);
  Frames(1);
  EXPECT_EQ(sentry.target_name, kHeroActorName);
}

TEST_F(ActorBehaviourTest, ATargetThatDiesEndsTheTurnAndTheNextTargetIsFought) {
  Actor& hero = PlaceHero(40, 100);
  Actor& sentry = PlaceSentry();
  Frames(1);
  ASSERT_EQ(sentry.turn_dir, 1);
  hero.life = 0;
  Frames(1);
  EXPECT_EQ(sentry.target_entity, 0);
  EXPECT_EQ(sentry.turn_dir, 0);
  // Back to life in view: the next scan finds it, the sentry turns and fights.
  hero.life = 100;
  sentry.scan_countdown = 0;
  Frames(10);
  EXPECT_EQ(sentry.ai_state, "attack");
}

TEST_F(ActorBehaviourTest, AnActorShotFromBehindTurnsToItsAggressor) {
  PlaceHero(0, -100);
  Actor& sentry = PlaceSentry();
  sentry.aggression.FindOrAdd(kHeroActorName) = {"actor", 12.0f};
  Frames(1);
  EXPECT_EQ(sentry.target_name, kHeroActorName);
  // Out of view, the aggressor is kept while the actor turns round to it, about 5 degrees a frame
  // (the facing is measured on whole units).
  EXPECT_EQ(sentry.ai_state, "turn");
  Frames(17);
  EXPECT_NEAR(Yaw(sentry), 90, 5);
  EXPECT_EQ(sentry.ai_state, "turn");
  Frames(20);
  EXPECT_EQ(sentry.turn_dir, 0);
  EXPECT_NEAR(std::fmod(Yaw(sentry), 360.0f), 0, 0.5);
  EXPECT_EQ(sentry.ai_state, "attack");
}

TEST_F(ActorBehaviourTest, AnAggressorBeyondTheSightRadiusIsNotTurnedTo) {
  PlaceHero(0, -400);
  Actor& sentry = PlaceSentry();
  sentry.aggression.FindOrAdd(kHeroActorName) = {"actor", 12.0f};
  Frames(1);
  EXPECT_EQ(sentry.target_entity, 0);
  EXPECT_NEAR(Yaw(sentry), 180, 0.01);
}

TEST_F(ActorBehaviourTest, TheAttackerThatDidMostIsChosenOnRoundedDamageAndTheDeadAreForgotten) {
  // Two attackers in sight; the map visits them in its own order.
  PlaceHero(0, -300);
  Actor& first = Place("rebel_1", "sentry", "rebels", 0, -100);
  Actor& second = Place("rebel_2", "sentry", "rebels", 20, -100);
  Place("rebel_3", "sentry", "rebels", 0, -250).life = 0;
  std::vector<std::string> order;
  for (actors.Actors.Reset(); actors.Actors.Next();)
    if (actors.Actors.CurrentKey().rfind("rebel", 0) == 0)
      order.push_back(actors.Actors.CurrentKey());
  ASSERT_EQ(order.size(), 3u);
  const std::string earlier = order[0] == "rebel_3" ? order[1] : order[0];
  const std::string later = earlier == "rebel_1" ? "rebel_2" : "rebel_1";

  Actor& sentry = PlaceSentry();
  sentry.aggression.FindOrAdd(earlier) = {"actor", 10.4f};
  sentry.aggression.FindOrAdd(later) = {"actor", 10.3f};
  sentry.aggression.FindOrAdd("rebel_3") = {"actor", 99.0f};
  sentry.aggression.FindOrAdd("gun_1") = {"turret", 5.0f};
  sentry.aggression.FindOrAdd("nobody") = {"actor", 80.0f};
  turrets.Turrets.FindOrAdd("gun_1").life = 10;
  Frames(1);
  // 10.3 beats the remembered 10 (10.4 rounded); the turret, alive, stays remembered but is no
  // target; the dead and the missing attackers are forgotten.
  EXPECT_EQ(sentry.target_name, later);
  EXPECT_EQ(sentry.target_entity, (later == "rebel_1" ? first : second).model_entity);
  EXPECT_NE(sentry.aggression.Find("gun_1"), nullptr);
  EXPECT_EQ(sentry.aggression.Find("rebel_3"), nullptr);
  EXPECT_EQ(sentry.aggression.Find("nobody"), nullptr);
  EXPECT_EQ(sentry.aggression.Size(), 3);
}

TEST_F(ActorBehaviourTest, OnlyTheFirstEnemyInMapOrderIsLookedAtInAScan) {
  // Two enemies ahead: the one the map visits first stands behind a wall.
  Actor& a = Place("rebel_1", "sentry", "rebels", 0, 150);
  Actor& b = Place("rebel_2", "sentry", "rebels", 0, 60);
  std::string first;
  for (actors.Actors.Reset(); actors.Actors.Next();)
    if (actors.Actors.CurrentKey().rfind("rebel", 0) == 0) {
      first = actors.Actors.CurrentKey();
      break;
    }
  Actor& hidden = first == "rebel_1" ? a : b;
  Actor& visible = first == "rebel_1" ? b : a;
  MoveEntity2(hidden.phys_entity, 0, 10, 150, kSpaceWorld);
  MoveEntity2(visible.phys_entity, 0, 10, 60, kSpaceWorld);
  Wall(100);
  Actor& sentry = PlaceSentry();
  Frames(1);
  EXPECT_EQ(sentry.target_entity, 0);
}

// A friend near the line of sight hides the hero only where its body is: not where the line
// crosses only the corner of its box, nor when the friend's body overlaps the looking actor's.
struct NeighbourCase {
  const char* what;
  bool neighbour;
  float x, z;  // the friend's
  bool sees;
};

void PrintTo(const NeighbourCase& c, std::ostream* os) { *os << c.what; }

class NeighbourTest : public BehaviourTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourTest, AFriendHidesTheHeroOnlyWhereItsBodyIs) {
  const NeighbourCase& c = GetParam();
  // The line from the sentry to the hero: x = z / 3.
  const Actor& hero = PlaceHero(60, 180);
  if (c.neighbour) Place("friend", "sentry", "guards", c.x, c.z).scan_countdown = 1000;
  Actor& sentry = PlaceSentry();
  Frames(1);
  EXPECT_EQ(sentry.target_entity, c.sees ? hero.model_entity : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviour, NeighbourTest,
    ::testing::Values(NeighbourCase{"none", false, 0, 0, true},
                      NeighbourCase{"on_the_line", true, 30, 90, false},
                      // 6 from the line, its radius 5: the line crosses its box's corner.
                      NeighbourCase{"beside_the_line", true, 34.1f, 83.5f, true},
                      NeighbourCase{"overlapping_the_sentry", true, -3, 0, true}),
    [](const auto& info) { return std::string(info.param.what); });

// Three enemies ahead, of two factions, none hiding another; some of them, by their places in map
// order, dead or beyond the sight radius.
struct FirstEnemyCase {
  const char* what;
  std::vector<int> dead, far;
  int seen;  // the place of the enemy the scan takes
};

void PrintTo(const FirstEnemyCase& c, std::ostream* os) { *os << c.what; }

class FirstEnemyTest : public BehaviourTest,
                       public ::testing::WithParamInterface<FirstEnemyCase> {};

// The scan looks at the first enemy in map order over all the other factions, passing over the
// dead and those beyond the sight radius.
TEST_P(FirstEnemyTest, TheFirstLivingEnemyInMapOrderWithinTheRadiusIsLookedAt) {
  const FirstEnemyCase& c = GetParam();
  const char* factions[] = {"rebels", "player", "rebels"};
  for (int i = 0; i < 3; ++i)
    Place("enemy_" + std::to_string(i), "sentry", factions[i], 40.0f * static_cast<float>(i - 1),
          100);
  std::vector<std::string> order;
  for (actors.Actors.Reset(); actors.Actors.Next();)
    if (actors.Actors.CurrentKey().rfind("enemy", 0) == 0)
      order.push_back(actors.Actors.CurrentKey());
  ASSERT_EQ(order.size(), 3u);
  for (int i : c.dead) ActorOf(order[i]).life = 0;
  for (int i : c.far) MoveEntity2(ActorOf(order[i]).phys_entity, 0, 10, 400, kSpaceWorld);
  Actor& sentry = PlaceSentry();
  Frames(1);
  EXPECT_EQ(sentry.target_name, order[c.seen]);
}

INSTANTIATE_TEST_SUITE_P(
    Behaviour, FirstEnemyTest,
    ::testing::Values(FirstEnemyCase{"all_in_sight", {}, {}, 0},
                      FirstEnemyCase{"the_first_dead", {0}, {}, 1},
                      FirstEnemyCase{"the_first_beyond_the_radius", {}, {0}, 1},
                      FirstEnemyCase{"the_first_two_dead_or_far", {1}, {0}, 2}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ActorBehaviourTest, ActorsOfOneFactionNeverTargetEachOther) {
  Place("friend", "sentry", "guards", 0, 60);
  Actor& sentry = PlaceSentry();
  Frames(1);
  EXPECT_EQ(sentry.target_entity, 0);
}

TEST_F(ActorBehaviourTest, AnActorScansEveryEleventhFrameAndAGunMissingNeverFires) {
  PlaceHero(0, 100);
  Actor& sentry = PlaceSentry();
  sentry.scan_countdown = 10;
  Frames(10);
  EXPECT_EQ(sentry.target_entity, 0);
  Frames(1);
  EXPECT_NE(sentry.target_entity, 0);
  EXPECT_EQ(sentry.scan_countdown, 10);
  // Without a gun type the attack distance is 0: it hunts.
  sentry.weapons[0].gun = "none";
  Frames(1);
  EXPECT_EQ(sentry.ai_state, "hunt");
}

}  // namespace
