// The start of a game in the current scene, and the first game start of a run, which turns the
// loaded definitions into the running game: difficulty, hero, lights and weapon, the read-back of
// the saved game, the screen effects and the starting goods.
#pragma once

#include <cstdint>
#include <string>

#include "model/game_start.h"

// The start of a game in scene_name: at the first start and after a teleport to another scene.
void StartGame();
// A game start due again: a teleport into another scene starts the game in scene_name.
void RestartGame();
// Run once by the start-up, right before the frame loop.
void StartFirstGame();

// The hero of the scene type with its lights, weapon, lamp state, the artefacts and grenades
// handed over, life, energy and camera; scene type 0 has no hero. The first game start (with what
// the saved game read back) and a scene change (which first frees the old hero) use it. Returns
// false when no hero was created.
bool CreateHero(int64_t artefacts, const std::string& grenade_type, int64_t grenade_count);

// The last step of a scene load after the first: the hero of the earlier scene is replaced by the
// hero of the new scene's type, which keeps only the artefacts and the grenade count of the
// selected slot (as "blast" grenades). Nothing happens while no hero exists.
void RecreateHero();

// The actor type of the hero in a scene type; empty for scene type 0.
std::string HeroActorType(int64_t scene_type);
