#include "game/scene_teardown.h"

#include <vector>

#include "actors/actor_death.h"
#include "actors/aggressors.h"
#include "actors/explosions.h"
#include "actors/shots.h"
#include "actors/timed_removals.h"
#include "actors/townspeople_placement.h"
#include "actors/turret_creation.h"
#include "actors/world_collisions.h"
#include "battle/battle_teardown.h"
#include "core/number_pools.h"
#include "game/arrival.h"
#include "platform/engine.h"
#include "scene/billboard_effects.h"
#include "scene/day_orbit_lights.h"
#include "scene/effect_keywords.h"
#include "scene/environment_keywords.h"
#include "scene/fog_groups.h"
#include "scene/object_entities.h"
#include "scene/object_groups.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "scene/ring_objects.h"
#include "scene/rooms.h"
#include "scene/scene_sound_keywords.h"
#include "scene/scene_values.h"
#include "scene/static_geometry.h"
#include "scene/type_lights.h"
#include "scene/water_planes.h"
#include "services/resource_cache.h"
#include "ui/battle_panel.h"
#include "ui/editor.h"
#include "world/active_objects.h"
#include "world/camera_clips.h"
#include "world/physics_object_effects.h"
#include "world/race_values.h"
#include "world/sound_sources.h"

namespace {

// Frees every number of the range that holds an object of the kind. Whether a number is skipped is
// asked only of the numbers that hold one: past its pool a counter goes on in blocks far apart,
// and the numbers between them, which hold nothing, would each be asked of the pools' layout.
void FreeRange(int64_t first, int64_t last, int (*exists)(int64_t), void (*free)(int64_t),
               bool (*skip)(int64_t) = nullptr) {
  for (int64_t n = first; n <= last; ++n)
    if (exists(n) && (!skip || !skip(n))) free(n);
}

// The per-instance, shot and ring pools hand out one number to an entity, a mesh, a material and
// a texture at once.
void FreePool(int64_t first, int64_t last) {
  FreeRange(first, last, IsEntity, FreeEntity);
  FreeRange(first, last, IsMaterial, FreeMaterial);
  FreeRange(first, last, IsTexture, FreeTexture);
  FreeRange(first, last, IsMesh, FreeMesh);
}

// Numbers below a scene counter that other pools of the kind hold.
bool HeldCamera(int64_t n) { return !IsSceneNumber(NumberKind::kCamera, n); }
bool HeldBillboardGroup(int64_t n) { return !IsSceneNumber(NumberKind::kBillboardGroup, n); }
bool HeldEntity(int64_t n) { return !IsSceneNumber(NumberKind::kEntity, n); }
bool HeldMaterial(int64_t n) { return !IsSceneNumber(NumberKind::kMaterial, n); }
bool HeldLight(int64_t n) { return !IsSceneNumber(NumberKind::kLight, n); }
bool HeldTexture(int64_t n) { return !IsSceneNumber(NumberKind::kTexture, n); }
bool HeldMesh(int64_t n) { return !IsSceneNumber(NumberKind::kMesh, n); }

}  // namespace

void TearDownScene() {
  NumberPools& p = number_pools;

  // Shots, casings, queued hits and live grenades act on engine numbers the next scene reuses.
  ClearShots();
  ClearPendingHits();
  ClearCollisions();

  ForgetSceneTexturesAndMeshes();
  ClearBillboardEffects();

  StopSceneSounds();

  ClearSoundSources();
  FreeFogGroups();
  ClearEffectAreas();
  ResetSceneEnvironment();
  FreeDayOrbitLights();
  ClearWaterPlanes();

  FreeRange(p.billboard_group_first, p.billboard_group_next, IsBillboardGroup, FreeBillboardGroup,
            HeldBillboardGroup);
  p.billboard_group_next = p.billboard_group_first;
  FreeRange(2, p.camera_number, IsCamera, FreeCamera, HeldCamera);
  p.camera_number = 2;
  // The emitter counter wraps, so after a wrap emitters live above it: the whole pool goes.
  FreeRange(0, p.scene_emitter_last, IsParticleEmitter, FreeParticleEmitter);
  p.scene_emitter_number = 0;
  ClearParticles();
  FreeRange(0, p.light_number, IsLight, FreeLight, HeldLight);
  p.light_number = 0;
  FreeRange(p.temp_light_number_first, p.temp_light_number_last, IsLight, FreeLight);
  ClearTypeLights();
  FreePool(p.instance_material_first, p.instance_material_last);
  p.instance_material_next = p.instance_material_first;
  FreePool(p.shot_number_first, p.shot_number_last);
  p.shot_number_next = p.shot_number_first;
  FreePool(p.ring_number_first, p.ring_number_last);
  p.ring_number_next = p.ring_number_first;
  FreeRange(p.label_billboard_first, p.label_billboard_last, IsBillboardGroup, FreeBillboardGroup);
  FreeDebrisEntities();
  // Batch 1 of the previous scene would otherwise stay on the screen under the next one.
  FreeSceneStaticGeometry();

  FreeRange(1, p.entity_number, IsEntity, FreeEntity, HeldEntity);
  p.entity_number = 1;
  FreeRange(1, p.material_number, IsMaterial, FreeMaterial, HeldMaterial);
  p.material_number = 1;
  FreeRange(1, p.texture_number, IsTexture, FreeTexture, HeldTexture);
  p.texture_number = 1;
  FreeRange(1, p.mesh_number, IsMesh, FreeMesh, HeldMesh);
  p.mesh_number = 1;
  FreeRange(0, p.node_number, IsNode, FreeNode);
  p.node_number = 0;

  // Explosions would push whatever entity takes a receiver's number in the next scene.
  ClearObjectEntities();
  ClearActiveObjects();
  ClearPlacedObjects();
  ClearBodyEffects();
  ClearObjectGroupBuild();
  EndEditingForNewScene();

  ClearTurrets();
  ClearAggressors();
  ReleaseSceneActors();
  ClearTownspeople();
  // Loot and debris would otherwise free the entities that take their numbers in the next scene.
  ClearTimedRemovals();
  ClearBattle();
  ClearBattlePanel();

  CancelArrival();
}

void SetNewSceneDefaults() {
  ResetSceneSettings();
  CreateMainRoom();
  ResetRaceValues();
  CancelStartClip();
}
