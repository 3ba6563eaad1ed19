#include "actors/hero_grace.h"

#include <cmath>

#include "actors/actor_behaviour.h"
#include "model/data_model.h"
#include "model/game_start.h"
#include "model/turrets.h"

namespace {

// How far, in file units across the floor, the hero may drift from the start within the grace
// (the hover and the landing move him a little).
constexpr float kGraceReach = 0.5f;

bool AtStart(const Actor& hero) {
  const float scale = world_values.world_scale;
  const HeroStartState& s = hero_start;
  return std::hypot(hero.x / scale - s.hero_start_x, hero.z / scale - s.hero_start_z) <=
         kGraceReach;
}

}  // namespace

void BeginHeroGrace() {
  ActorsState& a = actors;
  const Actor* hero = a.Actors.Find(a.hero_actor_name);
  if (!hero) return;
  const int64_t entity = hero->model_entity;
  for (a.Actors.Reset(); Actor* actor = a.Actors.Next();) {
    if (actor->target_entity == entity && entity != 0) DropActorTarget(*actor);
    actor->aggression.Delete(a.hero_actor_name);
  }
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); Turret* turret = all.Next();)
    if (turret->target_entity == entity && entity != 0) turret->target_entity = 0;
  a.hero_grace = kHeroGraceComing;
  a.hero_grace_entity = entity;
}

void UpdateHeroGrace() {
  ActorsState& a = actors;
  if (a.hero_grace == kHeroGraceNone) return;
  const Actor* hero = a.Actors.Find(a.hero_actor_name);
  if (!hero) {
    a.hero_grace = kHeroGraceNone;
    return;
  }
  const bool at_start = AtStart(*hero);
  if (a.hero_grace == kHeroGraceComing && at_start) a.hero_grace = kHeroGraceAtStart;
  if (a.hero_grace == kHeroGraceAtStart && !at_start) a.hero_grace = kHeroGraceNone;
}

void EndHeroGrace() { actors.hero_grace = kHeroGraceNone; }

// By its entity, not by looking the hero up: the callers walk the actors, and a lookup would move
// their walk on.
bool IsHeroInGrace(const Actor& actor) {
  return actors.hero_grace != kHeroGraceNone && actor.model_entity != 0 &&
         actor.model_entity == actors.hero_grace_entity;
}
