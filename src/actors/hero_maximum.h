// The hero's life and energy ceilings: the actor type's maximum raised by what the enhancement
// screen bought, as the actor update holds them; and the refills, which cap by these so that a
// refill never takes the bought part away.
#pragma once

#include "model/defs/actor_types.h"

float HeroLifeMaximum(const ActorType& type);
float HeroEnergyMaximum(const ActorType& type);

// A living hero gets the life back up to its ceiling; false when there is no living hero.
bool MendHero(float amount);
// The hero, living or not, gets the energy back up to its ceiling.
void RechargeHero(float amount);
