// The aggressors the HUD marks: turrets and actors aiming at the hero, entered every 37th frame and
// forgotten a while after they were last entered.
#include "actors/aggressors.h"

#include "actors/hero_grace.h"
#include "behaviour_fixture.h"
#include "model/engine_config.h"
#include "model/turrets.h"

namespace {

class AggressorsTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    engine_config.show_aggress_obj_time_del = 50;
    hero_ = PlaceHero(0, 0).model_entity;
  }
  static Turret& AimingTurret(const std::string& name, int64_t target) {
    Turret& t = turrets.Turrets.FindOrAdd(name);
    t.life = 10;
    t.base_entity = 77;
    t.target_entity = target;
    return t;
  }
  static Actor& AimingActor(const std::string& name, int64_t target) {
    Actor& a = Place(name, "sentry", "guards", 100, 0);
    a.target_entity = target;
    return a;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateAggressors();
  }
  static const Aggressor* Entry(const std::string& name) { return actors.Aggressors.Find(name); }
  int64_t hero_ = 0;
};

TEST_F(AggressorsTest, TurretsAndActorsAimingAtTheHeroAreEnteredEvery37thFrame) {
  AimingTurret("gun", hero_);
  AimingTurret("idle_gun", 0);
  Actor& guard = AimingActor("guard", hero_);
  AimingActor("other", 12345);
  Frames(1);
  ASSERT_NE(Entry("gun"), nullptr);
  EXPECT_EQ(Entry("gun")->entity, 77);
  EXPECT_EQ(Entry("gun")->kind, "turret");
  EXPECT_EQ(Entry("gun")->countdown, 50);
  ASSERT_NE(Entry("guard"), nullptr);
  EXPECT_EQ(Entry("guard")->entity, guard.model_entity);
  EXPECT_EQ(Entry("guard")->kind, "actor");
  EXPECT_EQ(actors.Aggressors.Size(), 2);
  // Between the scans the entries run down; the next scan enters them again.
  Frames(36);
  EXPECT_EQ(Entry("gun")->countdown, 14);
  Frames(1);
  EXPECT_EQ(Entry("gun")->countdown, 50);
}

TEST_F(AggressorsTest, AnEntryOutlivesItsLastScanByItsTimeAndTheDeadAreNotEnteredAgain) {
  Turret& gun = AimingTurret("gun", hero_);
  Actor& guard = AimingActor("guard", hero_);
  Frames(1);
  gun.life = 0;
  guard.target_entity = 0;
  Frames(37);
  EXPECT_EQ(Entry("gun")->countdown, 13) << "not entered again";
  EXPECT_EQ(Entry("guard")->countdown, 13);
  Frames(12);
  EXPECT_NE(Entry("gun"), nullptr);
  Frames(1);
  EXPECT_EQ(Entry("gun"), nullptr);
  EXPECT_EQ(Entry("guard"), nullptr);
}

TEST_F(AggressorsTest, ATurretAndAnActorOfOneNameShareAnEntryTheActorWins) {
  AimingTurret("twin", hero_);
  Actor& twin = AimingActor("twin", hero_);
  Frames(1);
  EXPECT_EQ(actors.Aggressors.Size(), 1);
  EXPECT_EQ(Entry("twin")->kind, "actor");
  EXPECT_EQ(Entry("twin")->entity, twin.model_entity);
}

TEST_F(AggressorsTest, WithoutAHeroBodyNothingIsAnAggressor) {
  // Turrets and actors without a target hold 0, which is no target.
  AimingTurret("gun", 0);
  AimingActor("guard", 0);
  ActorOf(kHeroActorName).model_entity = 0;
  Frames(1);
  EXPECT_TRUE(actors.Aggressors.Empty());
}

}  // namespace

namespace hero_grace {

// While the respawned hero's grace holds no actor's scan or turret takes him, and the check that
// says so leaves the walks over the actors where they were: a turret looking past the hero at a
// guard it cannot see goes on to the next actor instead of coming back to that guard for ever.
TEST_F(AggressorsTest, TheHerosGraceIsToldWithoutMovingAWalkOverTheActors) {
  Place("a_guard", "sentry", "guards", 100, 0);
  Place("b_guard", "sentry", "guards", 200, 0);
  BeginHeroGrace();
  Map<Actor>& all = actors.Actors;
  int visited = 0, graced = 0;
  // Bounded: a walk moved back by the check would never end.
  for (all.Reset(); visited < 3 * all.Size(); ++visited) {
    const Actor* a = all.Next();
    if (!a) break;
    graced += IsHeroInGrace(*a) ? 1 : 0;
  }
  EXPECT_EQ(visited, all.Size()) << "each actor once";
  EXPECT_EQ(graced, 1) << "the hero alone";
  EndHeroGrace();
  EXPECT_FALSE(IsHeroInGrace(ActorOf(kHeroActorName)));
}

}  // namespace hero_grace
