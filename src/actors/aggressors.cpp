/*
 * Keeps the map of turrets and actors aiming at the hero. Every frame each entry's countdown
 * falls, and the entry is dropped once it is below 1. Every 37th frame, those still aiming are
 * entered again with a fresh countdown.
 */
#include "actors/aggressors.h"

#include "model/actors.h"
#include "model/engine_config.h"
#include "model/shots.h"
#include "model/turrets.h"

namespace {

constexpr int64_t kScanPeriod = 36;

}  // namespace

void UpdateAggressors() {
  ActorsState& a = actors;
  for (a.Aggressors.Reset(); Aggressor* entry = a.Aggressors.Next();)
    if (--entry->countdown < 1) a.Aggressors.DeleteCurrent();
  // The countdown runs from 36 down past 0, so the scan comes once in 37 frames.
  if (--a.aggressor_scan_countdown >= 0) return;
  a.aggressor_scan_countdown = kScanPeriod;
  // Without a hero body there is nothing to aim at: a target of 0 is no target.
  const Actor* hero = a.Actors.Find(a.hero_actor_name);
  const int64_t h = hero ? hero->model_entity : 0;
  if (h == 0) return;
  const int64_t frames = engine_config.show_aggress_obj_time_del;
  Map<Turret>& all_turrets = turrets.Turrets;
  // Turrets and actors share one map, keyed by name, so an entry found again keeps the same slot
  // and gets a fresh countdown.
  for (all_turrets.Reset(); Turret* turret = all_turrets.Next();)
    if (turret->life > 0.0f && turret->target_entity == h)
      a.Aggressors.FindOrAdd(all_turrets.CurrentKey()) = {turret->base_entity, kShooterTurret,
                                                          frames};
  for (a.Actors.Reset(); Actor* actor = a.Actors.Next();)
    if (actor->life > 0.0f && actor->target_entity == h)
      a.Aggressors.FindOrAdd(a.Actors.CurrentKey()) = {actor->model_entity, kShooterActor, frames};
}

void ClearAggressors() { actors.Aggressors.Clear(); }
