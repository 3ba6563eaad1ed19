/*
 * Registers the scene's active objects in active_objects.ActiveObjects and makes small per-object
 * changes by name. RegisterActiveObject copies the act type's starting life and fuse onto the
 * object and checks the act type once per name through CheckActType. It also attaches the object
 * type's dynamic light, loads the act type's sounds and adds sound sources for the moving and
 * working sounds. Several lookups hold a KeepCurrent guard on the map they search.
 * ClearActiveObjects empties the objects, the moving objects and the per-scene target and check
 * state.
 */
#include "world/active_objects.h"

#include <algorithm>
#include <initializer_list>

#include "actors/hero_motion.h"
#include "core/data_file.h"
#include "core/log.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/moving_objects.h"
#include "model/object_entities.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "scene/type_lights.h"
#include "services/resource_cache.h"
#include "world/keep_current.h"
#include "world/sound_sources.h"
#include "world/triggers.h"

namespace {

// Both an empty name and "none" mean the act type has no such sound.
bool IsSoundName(const std::string& sound) { return !sound.empty() && sound != "none"; }

// The act type's sounds an object loads as it is registered; the moving sound comes on top.
constexpr std::string ActType::*kLoadedSounds[] = {&ActType::activate_sound, &ActType::sound_on,
                                                   &ActType::sound_off, &ActType::turn_on_fail_snd,
                                                   &ActType::move_end_sound};

// A plain linear comparison; an empty word matches only an explicit "" in the list.
bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

// An act type whose trigger or switching the objects cannot run is reported with the object that
// uses it; such an object simply never fires or switches that way.
void CheckActType(const std::string& name, const ActType& act) {
  // The name is marked as checked before any test, even when it is not configured. Each name is
  // therefore reported at most once until ClearActiveObjects empties the marks.
  if (name.empty() || active_objects.CheckedActTypes.Find(name)) return;
  active_objects.CheckedActTypes.FindOrAdd(name) = 1;
  if (!act_types.ActTypes.Find(name)) {
    WriteLog("! Act type not configured : " + name + " !");
    return;
  }
  // Only the first field names the trigger; the other fields are not looked at here.
  const std::string trigger = Field(act.activate_type, 1);
  const bool fires = OneOf(
      trigger, {"hero_collide", "hero_close", "hero_close_and_see", "hero_in_bound_box", "timer"});
  // An empty trigger and "none" are accepted silently as "no trigger".
  if (!fires && !OneOf(trigger, {"", "none"}))
    WriteLog("! Unknown trigger : " + trigger + " (act type " + name + ") !");
  // Besides the trigger actions, the movement arrival and the activation's follow-ups read
  // this field.
  const std::string action = Field(act.activate_act, 1);
  if (!OneOf(action, {"", "none", "damage_hero", "explode_with_damage_radius", "particles_on_once",
                      "add_pieces_group", "race_point_count", "race_repair_flyer", "self_destroy",
                      "atach_actor_to_object", "set_link_objects_state",
                      "switch_link_objects_state", "start_clip"}))
    WriteLog("! Unknown trigger action : " + action + " (act type " + name + ") !");
  else if (fires && !TriggerRunsAction(trigger, action))
    WriteLog("! Trigger " + trigger + " does not run " + (action.empty() ? "none" : action) +
             " (act type " + name + ") !");
  const std::string death = Field(act.death_act, 1);
  if (!OneOf(death, {"", "none", "explode_with_damage_radius", "set_link_objects_state"}))
    WriteLog("! Unknown death action : " + death + " (act type " + name + ") !");
  const std::string mode = Field(act.turn_onoff_by, 1);
  if (!OneOf(mode, {"", "none", "hero_act", "timer", "timer_random", "day_light_onoff",
                    "day_light_and_emis_onoff", "check_link_states", "in_link_obj_b_box"})) {
    WriteLog("! Unknown switching : " + mode + " (act type " + name + ") !");
  } else if (mode == "timer" || mode == "timer_random") {
    // The frame count is field 2, and for timer_random a positive field 3 is added. Field 2 of 0
    // with field 3 of 5 passes; 0 with 0 is reported.
    const int64_t spread = mode == "timer_random" ? IntegerField(act.turn_onoff_by, 3) : 0;
    if (IntegerField(act.turn_onoff_by, 2) + std::max<int64_t>(spread, 0) < 1)
      WriteLog("! Switching timer without frames : " + act.turn_onoff_by + " (act type " + name +
               ") !");
  }
}

// The type's dynamic light hangs on the entity at the type's offset, so it follows the object
// wherever it moves; a lamp switched by the clock starts dark.
void AddDynamicLight(ActiveObject& object, const ObjectType& type, const ActType& act) {
  // An object type without a light, or with "none", adds nothing.
  if (type.din_light.empty() || type.din_light == "none") return;
  const int64_t light = CreateFlickerLight(type.din_light, 0.0f, 0.0f, 0.0f);
  // A light number of 0 leaves the object without a light and nothing is attached.
  if (light == 0) return;
  object.light = light;
  AttachEntityObject2(object.entity, "", LightID(light));
  MoveLight2(light, type.din_light_offset[0], type.din_light_offset[1], type.din_light_offset[2],
             kSpaceLightOffset);
  // Only day_light_onoff hides the light at the start; day_light_and_emis_onoff leaves it shown.
  if (Field(act.turn_onoff_by, 1) == "day_light_onoff") HideLight(light, 1);
}

}  // namespace

// The counter is increased before use, so the first name is the prefix followed by 1, and numbers
// are not reused.
std::string NumberedObjectName(const std::string& prefix) {
  return prefix + std::to_string(++active_objects.object_name_counter);
}

ActiveObject& RegisterActiveObject(const std::string& name, int64_t entity,
                                   const std::string& act_type, const std::string& object_type,
                                   int64_t x, int64_t y, int64_t z) {
  std::string key = name;
  // A nameless object still registers, under a generated noname_ key.
  if (key.empty()) {
    key = NumberedObjectName("noname_");
    WriteLog("! Active object without name " + object_type + " !");
  }
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  // A duplicate is only logged; FindOrAdd returns the existing entry, whose fields are then
  // overwritten.
  if (all.Find(key)) WriteLog("! Active object same name " + key + " !");
  ActiveObject& object = all.FindOrAdd(key);
  object.entity = entity;
  object.act_type = act_type;
  object.name = key;
  object.object_type = object_type;

  const ActType& act = act_types.ActTypes.Read(act_type);
  // The check runs with the act type as read, so an unconfigured name is logged there while
  // registration carries on.
  CheckActType(act_type, act);
  const ObjectType& type = object_types.ObjectTypes.Read(object_type);
  object.life = static_cast<float>(act.life);
  // The fuse starts at the act type's timer_frames; EndActiveObjectFuse sets it to 0.
  object.fuse_countdown = act.timer_frames;
  // The entity's own material: a copy of a prototype shows its prototype's, not the one built last.
  object.material = object_entities.last_entity_material;

  AddDynamicLight(object, type, act);

  // Each named sound of kLoadedSounds is fetched at registration. The moving and working sounds
  // are not fetched here; they go to sound sources below.
  for (std::string ActType::*sound : kLoadedSounds)
    if (IsSoundName(act.*sound)) FetchSound(act.*sound, 0);

  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
  if (IsSoundName(act.move_sound)) {
    const int64_t index =
        AddSoundSource(act.move_sound, fx, fy, fz, "move_object_state", 1, -1.0f, key);
    // Only a plain "move" action makes the moving sound follow the object.
    if (Field(act.turn_on_act, 1) == "move") {
      KeepCurrent<MovingObject> keep(moving_objects.MovingObjects);
      // The moving object is keyed by the entity number as text. It stores the sound source's
      // index plus one.
      if (MovingObject* moving = moving_objects.MovingObjects.Find(std::to_string(entity)))
        moving->sound_source = index + 1;
    }
  }
  if (IsSoundName(act.work_sound))
    AddSoundSource(act.work_sound, fx, fy, fz, "act_object_state", 1, -1.0f, key);
  return object;
}

// Lists the same sounds that registration fetches, plus the moving sound but not the working
// sound. An unknown act type gives an empty list.
std::vector<std::string> ActTypeSoundNames(const std::string& act_type) {
  std::vector<std::string> names;
  const ActType* act = act_types.ActTypes.Find(act_type);
  if (!act) return names;
  for (std::string ActType::*sound : kLoadedSounds)
    if (IsSoundName(act->*sound)) names.push_back(act->*sound);
  if (IsSoundName(act->move_sound)) names.push_back(act->move_sound);
  return names;
}

ActiveObject* FindActiveObjectByEntity(int64_t entity) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  KeepCurrent<ActiveObject> keep(all);
  // A linear scan that returns the first object with this entity, or nullptr when there is none.
  for (all.Reset(); ActiveObject* object = all.Next();)
    if (object->entity == entity) return object;
  return nullptr;
}

void ClearActiveObjects() {
  ActiveObjectsState& a = active_objects;
  a.ActiveObjects.Clear();
  moving_objects.MovingObjects.Clear();
  // A target or a ride left from the old scene would act on whatever takes those numbers next.
  a.target_object_entity = 0;
  a.target_object_usable = 0;
  a.target_object_act.clear();
  a.target_object_name.clear();
  a.clock_previous_minute = -1;
  a.CheckedActTypes.Clear();
  // A hero riding a lift is released as well, since the moving objects were just cleared.
  ReleaseHeroFromLift();
}

void MarkActiveObjectState(const std::string& name, int64_t state) {
  KeepCurrent<ActiveObject> keep(active_objects.ActiveObjects);
  if (ActiveObject* object = active_objects.ActiveObjects.Find(name)) object->state = state;
}

int64_t ContainerEntryCount(const std::string& entry) {
  const std::string count = Field(entry, 2);
  // An entry without a second field counts as 1; otherwise field 2 is parsed, so a count of 3
  // gives 3.
  return count.empty() ? 1 : ParseInteger(count);
}

void EmptyActiveObjectContainer(const std::string& name, bool taken) {
  KeepCurrent<ActiveObject> keep(active_objects.ActiveObjects);
  ActiveObject* object = active_objects.ActiveObjects.Find(name);
  if (!object) return;
  // The contents are cleared either way; the taken flag is only set when asked for, and an earlier
  // flag is never cleared here.
  object->container.Clear();
  if (taken) object->container_taken = 1;
}

void MarkActiveObjectBody(const std::string& name) {
  if (ActiveObject* object = active_objects.ActiveObjects.Find(name)) object->has_body = 1;
}

// Sets the object's state to 1 and records the emitter to link with it; an unknown name changes
// nothing.
void ArmThrownGrenade(const std::string& name, const std::string& emitter) {
  if (ActiveObject* object = active_objects.ActiveObjects.Find(name)) {
    object->state = 1;
    object->linked_emitter = emitter;
  }
}

// Sets the fuse to 0 without touching the object's other fields.
void EndActiveObjectFuse(const std::string& name) {
  if (ActiveObject* object = active_objects.ActiveObjects.Find(name)) object->fuse_countdown = 0;
}
