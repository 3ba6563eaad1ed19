// Until the active objects land, registration keeps the record that the scene wiring, the loot and
// the timed removals rely on; switching only records the state and linked objects stay as they
// are; the death plays its effects and frees the object's engine objects.
#include "core/data_file.h"
#include "core/log.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/object_entities.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"

void RegisterActiveObject(const std::string& name, int64_t entity, const std::string& act_type,
                          const std::string& object_type, int64_t, int64_t, int64_t) {
  std::string key = name;
  if (key.empty()) {
    key = "noname_" + std::to_string(++world_values.object_name_counter);
    WriteLog("! Active object without name " + object_type + " !");
  }
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  if (all.Find(key)) WriteLog("! Active object same name " + key + " !");
  ActiveObject& object = all.FindOrAdd(key);
  object.entity = entity;
  object.act_type = act_type;
  object.name = key;
  object.object_type = object_type;
  const ActType& type = act_types.ActTypes.Read(act_type);
  object.life = static_cast<float>(type.life);
  object.fuse_countdown = type.timer_frames;
  object.material = object_entities.last_object_material;
}

void SetActiveObjectState(const std::string& name, int8_t on, int8_t) {
  ActiveObject* object = active_objects.ActiveObjects.Find(name);
  if (object && object->life > 0.0f) object->state = on == 1 ? 1 : 0;
}

void RestoreMovingObjectState(const std::string&, int8_t, int8_t) {}

void DestroyActiveObject(const std::string& name) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  ActiveObject* object = name.empty() ? all.Current() : all.Find(name);
  if (!object) return;
  const int64_t e = object->entity;
  const float x = EntityX(e), y = EntityY(e), z = EntityZ(e);
  const ActType& type = act_types.ActTypes.Read(object->act_type);
  for (int64_t i = 1; i <= CountFields(type.death_explos, ","); ++i) {
    const std::string script = Field(type.death_explos, i);
    if (!script.empty()) SpawnParticleEffect("any", script, x, y, z, 150, 0);
  }
  if (!type.death_sound.empty()) PlayNamedSound3D(type.death_sound, x, y, z, 0);
  if (object->light != 0 && IsLight(object->light)) FreeLight(object->light);
  if (object->spot_light != 0 && IsLight(object->spot_light)) FreeLight(object->spot_light);
  for (object->linked_entities.Reset(); int64_t* linked = object->linked_entities.Next();)
    if (*linked != 0 && IsEntity(*linked)) FreeEntity(*linked);
  if (e != 0 && IsEntity(e)) FreeEntity(e);
  object->life = 0.0f;
}

void SetLinkedObjectsState(const std::string&, int64_t) {}
