/*
 * Computes the hero's life and energy ceilings from the actor type's maxima plus the enhancement
 * bonuses. MendHero and RechargeHero cap their refills at these ceilings.
 */
#include "actors/hero_maximum.h"

#include <algorithm>

#include "actors/enhancements.h"
#include "core/data_file.h"
#include "model/actors.h"

namespace {

float RaisedMaximum(int64_t type_maximum, const char* property) {
  // RoundHalfEven is applied to the bonus before it joins the type's maximum, and the sum is then
  // converted to float: a life_max of 100 with a bonus of 20 gives 120.
  return static_cast<float>(type_maximum + RoundHalfEven(EnhancementBonus(property)));
}

}  // namespace

float HeroLifeMaximum(const ActorType& type) { return RaisedMaximum(type.life_max, "max_health"); }

float HeroEnergyMaximum(const ActorType& type) {
  return RaisedMaximum(type.energy_max, "max_energy");
}

bool MendHero(float amount) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero || !(hero->life > 0.0f)) return false;
  const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
  hero->life = std::min(hero->life + amount, HeroLifeMaximum(type));
  return true;
}

void RechargeHero(float amount) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
  hero->energy = std::min(hero->energy + amount, HeroEnergyMaximum(type));
}
