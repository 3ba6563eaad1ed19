#include "game/pending_updaters.h"

#include "core/data_file.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace {

constexpr int kLeftAlt = 0x38;
constexpr int kRightAlt = 0xB8;

}  // namespace

// Filled by their subsystems: until then each does nothing at its place in the frame.

void UpdateCameraClip() {}
void UpdateParticleEffects() {}
void UpdateFogGroups() {}
void UpdateWaterPlanes() {}
void UpdateMovingObjects() {}
void UpdateActiveObjectTriggers() {}
void UpdateSoundSources() {}
void UpdateMaterialEffects() {}
void UpdateFlickerLights() {}
void UpdateTempLights() {}
void UpdatePhysicsObjectEffects() {}
void UpdateBillboardGroups() {}
void UpdateParticleSources() {}
void UpdateEffectAreas() {}
void UpdateEnvironment() {}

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
void UpdatePendingHits() {}
void UpdateAggressors() {}
void UpdateTownNpcs() {}

void UpdateMouseLook() {}
void UpdateBattleLook() {}
// Until the battle camera lands it only tells the battle whether Alt is held (turn orders).
void UpdateBattleCamera() {
  const int64_t type = world_values.scene_type;
  if (type != kSceneSmallBattle && type != kSceneBigBattle) return;
  if (frame_loop.battle_camera_free != 1) return;
  frame_loop.battle_alt_held = key_held(kLeftAlt) == 1 || key_held(kRightAlt) == 1 ? 1 : 0;
}
void UpdateRaceControl() {}
void UpdateDungeonControl() {}
void UpdateTownControl() {}

void UpdateObjectActivation() {}
void UpdateHeroActions() {}
void UpdateQuickSlots() {}
