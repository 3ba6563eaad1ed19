#include "game/pending_updaters.h"

#include "model/actors.h"
#include "model/data_model.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "platform/engine.h"

// Filled by their subsystems: until then each does nothing at its place in the frame.

void UpdateMovingObjects() {}
void UpdateActiveObjectTriggers() {}
void UpdateSoundSources() {}

// Of the actor update only the placing stands so far: while hero_place_frames counts down, the
// hero and its camera are put at the hero start, turned to the hero angles, so a scene is seen
// from where its file starts the view.
void UpdateActors() {
  HeroStartState& start = hero_start;
  if (start.hero_place_frames < 1) return;
  --start.hero_place_frames;
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  const float ws = world_values.world_scale;
  hero->x = start.hero_start_x * ws;
  hero->y = start.hero_start_y * ws;
  hero->z = start.hero_start_z * ws;
  hero->rot_x = hero_motion.hero_pitch;
  hero->rot_y = hero_motion.hero_yaw;
  hero->rot_z = hero_motion.hero_roll;
  if (hero->camera <= 0) return;
  MoveCamera2(hero->camera, hero->x, hero->y, hero->z, 0);
  RotateCamera2(hero->camera, hero->rot_x, hero->rot_y, hero->rot_z, 0);
}
void UpdateCollisions() {}
void UpdateShots() {}
void UpdatePendingHits() {}
void UpdateTimedRemovals() {}
void UpdateAggressors() {}
void UpdateTownNpcs() {}

void UpdateDroidBattle() {}
void UpdateBattleUnits() {}

void UpdateTownWindowKeys() {}
void UpdateMouseLook() {}
void UpdateBattleLook() {}
void UpdateBattleCamera() {}
void UpdateRaceControl() {}
void UpdateDungeonControl() {}
void UpdateTownControl() {}

void UpdateObjectActivation() {}
void UpdateHeroActions() {}
void UpdateQuickSlots() {}

void UpdateBattleCommandPanel() {}
