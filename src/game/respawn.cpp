/*
 * Handles the exit request's respawn value at the end of each pass. Where the scene type allows a
 * respawn, a dead hero is restored; elsewhere the request is cleared.
 */
#include "game/respawn.h"

#include "actors/flyer_engine.h"
#include "actors/hero.h"
#include "actors/hero_grace.h"
#include "game/arrival.h"
#include "model/data_model.h"
#include "services/sound_playback.h"
#include "ui/exit_request.h"
#include "world/race_values.h"

namespace {

bool HasRespawn() {
  const int64_t t = world_values.scene_type;
  return t == kSceneTown || t == kSceneRace || t == kSceneDungeon;
}

bool IsBattleScene() {
  const int64_t t = world_values.scene_type;
  return t == kSceneSmallBattle || t == kSceneBigBattle;
}

void Respawn() {
  const Actor* hero = FindHero();
  RestoreHeroLife();
  BeginHeroGrace();
  ClearExitRequest();
  PlayNamedSound("sdroid_death", 0);
  // Without a hero the arrival gets entity 0, and the race below is not restarted.
  BeginLitArrival(kArrivalRespawn, hero ? hero->model_entity : 0);
  if (world_values.scene_type == kSceneRace && hero) {
    RestartRaceAfterRespawn();
    SilenceFlyerEngine();
  }
}

}  // namespace

void UpdateRespawn() {
  if (HasRespawn()) {
    if (exit_request.exit_flag == kExitRespawn) Respawn();
    // The grace countdown runs on every pass of these scene types, not only on the pass of a
    // respawn.
    UpdateHeroGrace();
    return;
  }
  // Battle scenes draw no HUD layers, whose step would end the release wait.
  if (IsBattleScene()) UpdateExitRequest();
  if (exit_request.exit_flag == kExitRespawn) ClearExitRequest();
}
