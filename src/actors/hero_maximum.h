// The hero's life and energy ceilings: the actor type's maximum raised by what the enhancement
// screen bought, as the actor update holds them. Anything that refills the hero caps by these, so
// that a refill never takes the bought part away.
#pragma once

#include "model/defs/actor_types.h"

float HeroLifeMaximum(const ActorType& type);
float HeroEnergyMaximum(const ActorType& type);
