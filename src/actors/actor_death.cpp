#include "actors/actor_death.h"

#include <string>
#include <vector>

#include "actors/loot.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/defs/destruction_types.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/type_lights.h"
#include "services/sound_playback.h"

namespace {

void FreeEntityNumber(int64_t& entity) {
  if (entity != 0 && IsEntity(entity)) FreeEntity(entity);
  entity = 0;
}

void FreeGroupNumber(int64_t& group) {
  if (group != 0 && IsBillboardGroup(group)) FreeBillboardGroup(group);
  group = 0;
}

// Every engine object of the actor but its camera; the numbers are cleared, so a record that
// stays never frees a number given out again. Besides what follows the actor in the world, the
// bars, the anchor, the aim cube and the casing model go too: nothing else frees them.
void FreeActorObjects(Actor& a) {
  for (a.emitters.Reset(); ActorEmitter* e = a.emitters.Next();) {
    FreeEntityNumber(e->anchor_entity);
    if (e->emitter != 0 && IsParticleEmitter(e->emitter)) FreeParticleEmitter(e->emitter);
    e->emitter = 0;
  }
  FreeEntityNumber(a.carry_point);
  FreeEntityNumber(a.shield_entity);
  FreeEntityNumber(a.model_entity);
  FreeEntityNumber(a.legs_model_entity);
  for (ActorWeaponSlot& slot : a.weapons) {
    FreeEntityNumber(slot.flash_entity);
    FreeEntityNumber(slot.gun_entity);
    FreeEntityNumber(slot.shell_point);
    FreeEntityNumber(slot.shell_entity);
  }
  FreeEntityNumber(a.phys_entity);
  for (a.lights.Reset(); ActorLight* light = a.lights.Next();)
    if (light->light != 0 && IsLight(light->light)) FreeLight(light->light);
  a.lights.Clear();
  FreeGroupNumber(a.life_bar);
  FreeGroupNumber(a.name_plate);
  FreeEntityNumber(a.camera_anchor);
  FreeEntityNumber(a.aim_entity);
}

bool IsMainCamera(int64_t camera) { return camera == number_pools.main_camera_number; }

// The destruction type's sound, particles and flash where the body stood.
void PlayDeathEffects(const Actor& a, float x, float y, float z) {
  const std::string& name = actor_types.ActorTypes.Read(a.actor_type).destroy_type;
  DestructionType* type = destruction_types.DestructionTypes.Find(name);
  if (!type) return;
  if (!type->sound.empty()) PlayNamedSound3D(type->sound, x, y, z, 0);
  for (type->particle.Reset(); std::string* entry = type->particle.Next();)
    SpawnParticleEffect("any", TextField(*entry, 1, "|"), x, y, z, 200, 0);
  if (!type->temp_light.empty() && type->temp_light != "none")
    SpawnTempLight(type->temp_light, x, y, z, 10);
}

}  // namespace

void KillActor(const std::string& name) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return;
  Actor& a = *actor;
  // Without a body model the death takes place where the actor stood.
  float x = a.x, y = a.y, z = a.z;
  if (a.model_entity != 0 && IsEntity(a.model_entity)) {
    x = EntityX(a.model_entity);
    y = EntityY(a.model_entity);
    z = EntityZ(a.model_entity);
  }
  PlayDeathEffects(a, x, y, z);
  FreeActorObjects(a);
  if (a.camera != 0 && !IsMainCamera(a.camera)) FreeCamera(a.camera);
  a.camera = 0;
  if (name != actors.hero_actor_name) DropLoot(x, y, z);
}

void FreeActor(const std::string& name) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return;
  Actor& a = *actor;
  if (a.camera != 0) {
    if (IsMainCamera(a.camera)) {
      DetachEntityObject(a.model_entity, CameraID(a.camera));
      MoveCamera2(a.camera, 0, 0, 0, kSpaceWorld);
    } else {
      // A camera of its own would stay behind with nobody to free it.
      FreeCamera(a.camera);
    }
  }
  FreeActorObjects(a);
  actors.Actors.Delete(name);
}

void ReleaseSceneActors() {
  std::vector<std::string> others;
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); all.Next();)
    if (all.CurrentKey() != actors.hero_actor_name) others.push_back(all.CurrentKey());
  for (const std::string& name : others) FreeActor(name);
  if (Actor* hero = all.Find(actors.hero_actor_name))
    for (hero->emitters.Reset(); ActorEmitter* e = hero->emitters.Next();) e->emitter = 0;
}
