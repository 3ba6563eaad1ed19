// The hero among the actors: its key, where a re-created hero is built, what a new hero starts
// with, the artefacts it finds and the life a respawn gives back.
#pragma once

#include <cstdint>
#include <string>

// The hero's key in Actors becomes kHeroActorName.
void NameHero();
// Where the next hero is built, file units.
void SetHeroSpawnPoint(float x, float y, float z);
// A hero just created takes the artefacts and the grenades handed over (one slot of the type) and
// starts with its type's full life and energy plus the bought maxima.
void StockNewHero(int64_t artefacts, const std::string& grenade_type, int64_t grenade_count);
void AddHeroArtefacts(int64_t count);
// A respawn gives the hero its type's full life, without the bought part.
void RestoreHeroLife();
