// What a new scene load leaves of the actors' world: only the hero, which forgets the scene's
// engine objects that the teardown freed; turrets, aggressors, townspeople, active objects and
// timed removals are gone.
#include "actors/actor_creation.h"
#include "actors/actor_death.h"
#include "actors/timed_removals.h"
#include "actors_fixture.h"
#include "model/active_objects.h"
#include "model/defs/npc_types.h"
#include "model/townspeople.h"
#include "model/turrets.h"

namespace {

using SceneChangeTest = ActorsTest;

TEST_F(SceneChangeTest, OnlyTheHeroOutlivesTheSceneAndItsNumbers) {
  DroidType();
  DroidType("hero_droid");
  Type("man");
  npc_types.NpcTypes.FindOrAdd("Dorn").model = "man";
  Type("lever").action_type = "switch";
  // A hero from an earlier scene: the load makes it anew as the dungeon's hero droid.
  CreateActor(kHeroActorName, "droid", "player", 0, 0, 0, 0, 0, 0);
  LoadScene(
      "scene_type=dungeon\n"
      "actor=guard,droid,raiders,1,0,0\n"
      "add_npc=Dorn\n"
      "object=lever,0,0,0,0,0,0,1,1,1,0,lever_1\n");
  turrets.Turrets.FindOrAdd("t1").life = 10;
  actors.Aggressors.FindOrAdd("guard") = {ActorOf("guard").model_entity, "actor", 100};
  ASSERT_EQ(actors.Actors.Size(), 2);
  ASSERT_EQ(townspeople.Npcs.Size(), 1);
  ASSERT_EQ(active_objects.ActiveObjects.Size(), 1);
  const int64_t lever = active_objects.ActiveObjects.Find("lever_1")->entity;
  AddTimedRemoval(lever, 500);
  const Actor guard = ActorOf("guard");
  const int64_t hero_emitter = ActorOf(kHeroActorName).emitters.First()->emitter;

  LoadScene("scene_type=dungeon\n", "next.scn");
  EXPECT_EQ(actors.Actors.Size(), 1);
  EXPECT_NE(actors.Actors.Find(kHeroActorName), nullptr);
  EXPECT_FALSE(IsEntity(guard.model_entity));
  EXPECT_FALSE(IsEntity(guard.phys_entity));
  EXPECT_FALSE(IsBillboardGroup(guard.life_bar));
  EXPECT_TRUE(turrets.Turrets.Empty());
  EXPECT_TRUE(actors.Aggressors.Empty()) << "a new guard of the name is no aggressor";
  EXPECT_TRUE(townspeople.Npcs.Empty());
  EXPECT_TRUE(active_objects.ActiveObjects.Empty());
  EXPECT_TRUE(timed_removals.TimedRemovals.Empty());

  // The new scene's first emitter takes the number the hero's had; freeing the old hero for the
  // new one leaves it burning.
  GetScriptParticleEmitter(hero_emitter, "dust");
  FreeActor(kHeroActorName);
  EXPECT_TRUE(IsParticleEmitter(hero_emitter));
}

}  // namespace
