// The hero among the actors: its key and record, where a re-created hero is built, what a new hero
// starts with, the artefacts it finds, the life a respawn gives back, and what the player's keys do
// to it: the energy they spend and the shield a carried shield item raises.
#pragma once

#include <cstdint>
#include <string>

#include "model/actors.h"

// The hero's key in Actors becomes kHeroActorName.
void NameHero();
// The hero record, or nothing in a scene without a hero. The player control reads it; what changes
// it goes through the procedures of actors/.
const Actor* FindHero();
// Where the next hero is built, file units.
void SetHeroSpawnPoint(float x, float y, float z);
// A hero just created takes the artefacts and the grenades handed over (one slot of the type) and
// starts with its type's full life and energy plus the bought maxima.
void StockNewHero(int64_t artefacts, const std::string& grenade_type, int64_t grenade_count);
void AddHeroArtefacts(int64_t count);
// A respawn gives the hero its type's full life, without the bought part.
void RestoreHeroLife();
// The hero's energy falls by the amount, below 0 as well: the key actions test for energy left
// before they spend.
void SpendHeroEnergy(float amount);
// A lowered shield goes up for the shield type's work time, lengthened by the enhancement, at the
// cost of one carried shield item; without such an item nothing happens.
void RaiseHeroShield();
