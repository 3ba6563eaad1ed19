/*
 * Destroys active objects, either directly or after a shot's or blast's damage brings life below
 * 1. Destruction marks the record first, then reads the entity's position. At that position it
 * spawns each death particle script, plays the death sound and runs the death action. Only then
 * does it free the engine objects: emitters, lights, linked and own entities. The moving object
 * record keyed by the entity is emptied along the way. The order matters because the position
 * comes from the entity that the last step frees.
 */
#include "world/destruction.h"

#include "actors/explosions.h"
#include "actors/hero_motion.h"
#include "core/data_file.h"
#include "model/active_objects.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/moving_objects.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/type_lights.h"
#include "services/sound_playback.h"
#include "world/physics_object_effects.h"
#include "world/switching.h"

namespace {

// An emitter number that no longer names an emitter is skipped.
void FreeEmitter(int64_t emitter) {
  if (IsParticleEmitter(emitter)) FreeParticleEmitter(emitter);
}

void DeathAction(const ActiveObject& object, const std::string& death_act) {
  // Field 1 of death_act selects the action; any other word does nothing.
  const std::string word = Field(death_act, 1);
  if (word == "explode_with_damage_radius") {
    // Field 4 is multiplied by the world scale and field 3 is passed as given.
    ExplodeAtEntity(object.entity, FloatField(death_act, 4) * world_values.world_scale,
                    FloatField(death_act, 3));
  } else if (word == "set_link_objects_state") {
    SetLinkedObjectsState(object.name, IntegerField(death_act, 2));
  }
}

// Every engine object of the object goes, and the records that would name the freed numbers are
// dropped with them: the pools hand those numbers out again.
void FreeEngineObjects(ActiveObject& object) {
  // Moving objects are keyed by the entity number as a decimal string: entity 42 is "42".
  const std::string key = std::to_string(object.entity);
  if (MovingObject* moving = moving_objects.MovingObjects.Find(key)) {
    for (moving->emitters.Reset(); const AttachedEmitter* e = moving->emitters.Next();)
      FreeEmitter(e->emitter);
    moving->emitters.Clear();
    FreeTypeLight(moving->light);
    moving->light = 0;
    // A lift that dies under the hero would otherwise hold him at its anchor for good.
    if (moving->carrying_hero == 1) ReleaseHeroFromLift();
  }
  if (!object.linked_emitter.empty()) FreeParticleEffect(object.linked_emitter);
  FreeBodyEffects(object.entity);
  FreeTypeLight(object.light);
  FreeTypeLight(object.spot_light);
  for (object.linked_entities.Reset(); const int64_t* e = object.linked_entities.Next();)
    if (IsEntity(*e)) FreeEntity(*e);
  if (IsEntity(object.entity)) FreeEntity(object.entity);
}

bool DamageActiveObject(const std::string& name, float damage, bool zero_life) {
  ActiveObject* object = active_objects.ActiveObjects.Find(name);
  if (!object) return false;
  object->life -= damage;
  // Life 5 with damage 3 leaves 2 and returns false; damage 4.5 leaves 0.5, which is destroyed.
  if (!(object->life < 1.0f)) return false;
  if (zero_life) object->life = 0.0f;
  // The state is set directly, without the switching actions that turning off would run.
  object->state = 0;
  DestroyActiveObject(name);
  return true;
}

}  // namespace

void DestroyActiveObject(const std::string& name) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  ActiveObject* object = name.empty() ? all.Current() : all.Find(name);
  // The flag is set before any death effect runs. A second call for the same object, even one
  // reached through its own death action, stops here.
  if (!object || object->destroyed == 1) return;
  object->destroyed = 1;
  const float x = EntityX(object->entity), y = EntityY(object->entity), z = EntityZ(object->entity);
  const ActType& type = act_types.ActTypes.Read(object->act_type);
  // The list is comma separated and its empty fields are skipped: "a,,b" spawns two effects.
  for (int64_t i = 1; i <= CountFields(type.death_explos, ","); ++i) {
    const std::string script = Field(type.death_explos, i);
    if (!script.empty()) SpawnParticleEffect("any", script, x, y, z, 150, 0);
  }
  if (!type.death_sound.empty()) PlayNamedSound3D(type.death_sound, x, y, z, 0);
  DeathAction(*object, type.death_act);
  FreeEngineObjects(*object);
  // Life is set to 0 only at the end, so a blast's kill keeps its reduced life while the death
  // action runs.
  object->life = 0.0f;
}

bool ShootActiveObject(const std::string& name, float damage) {
  return DamageActiveObject(name, damage, true);
}

bool BlastActiveObject(const std::string& name, float damage) {
  return DamageActiveObject(name, damage, false);
}
