#include "scene/object_wiring.h"

#include "actors/actor_inventory.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/particles.h"
#include "model/scene_wiring.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/scene_file.h"
#include "scene/scene_line_check.h"
#include "scene/type_lights.h"
#include "services/resource_cache.h"
#include "world/active_objects.h"
#include "world/moving_objects.h"
#include "world/switching.h"

namespace {

ActiveObject* Find(const std::string& name) { return active_objects.ActiveObjects.Find(name); }

// The object a wiring line names, or nullptr after a log line saying the scene does not hold it.
ActiveObject* FindNamed(const std::string& name) {
  ActiveObject* object = Find(name);
  if (!object) WriteLog("! Scene object not found : " + name + " (" + data_file.line_key + ") !");
  return object;
}

// The object before the ":", logged when missing, and what follows it.
ActiveObject* SplitNamed(const std::string& value, std::string& rest) {
  rest = TextField(value, 2, ":");
  return FindNamed(TextField(value, 1, ":"));
}

void AppendFields(List<std::string>& list, const std::string& text, const char* separator) {
  const int64_t count = CountFields(text, separator);
  for (int64_t i = 1; i <= count; ++i) list.Append() = TextField(text, i, separator);
}

// Every linked name is appended: the object it names may come on a later line. A name that names
// no object yet waits with its line for the end of the load (ReportUnknownLinks).
void AppendStateLinks(ActiveObject& object, const std::string& names) {
  const int64_t count = CountFields(names, ",");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string name = Field(names, i);
    object.state_links.Append() = name;
    if (!Find(name))
      scene_wiring.PendingLinks.Append() = {object.name, name, data_file.line_key,
                                            log_state.scene_line_number};
  }
}

// The offsets dx, dy, dz in fields first ... first + 2 of rest, within the world (the whole line
// quoted when not).
bool OffsetWithinWorld(const std::string& value, const std::string& rest, int64_t first) {
  return CheckSceneMeasures(rest, ",", SceneMeasure::kWorldPlace, {first, first + 1, first + 2},
                            value);
}

// Whether the object's act type leads to another scene when used, on or off.
bool IsPortal(const ActiveObject& object) {
  const ActType& act = act_types.ActTypes.Read(object.act_type);
  return Field(act.turn_on_act, 1) == "teleport_to_scene" ||
         Field(act.turn_off_act, 1) == "teleport_to_scene";
}

// The item of a container entry: an object type with an inventory name, and a count of 1 to
// kMostOfAnItem (an entry without one holds one). Otherwise logged and false.
bool IsContainerEntry(const ActiveObject& object, const std::string& entry,
                      const char* count_name) {
  const std::string item = Field(entry, 1);
  const ObjectType* type = object_types.ObjectTypes.Find(item);
  std::string fault;
  if (!type || type->inventory_name.empty()) {
    fault = (item.empty() ? "no item named" : item + " is no item");
  } else {
    const std::string count = Field(entry, 2);
    const int64_t n = ParseInteger(count);
    if (!count.empty() && (!IsNumberText(count) || count.find('.') != std::string::npos || n < 1 ||
                           n > kMostOfAnItem))
      fault = std::string(count_name) + " " + count + " is no whole number from 1 to " +
              std::to_string(kMostOfAnItem);
  }
  if (fault.empty()) return true;
  WriteLog("! Container entry left out : " + entry + " of " + object.name + " (" + fault + ") !");
  return false;
}

void SetState(const std::string& name, int64_t state, int8_t play_sound) {
  ActiveObject* object = FindNamed(name);
  if (!object) return;
  object->state = state;
  SetActiveObjectState(name, static_cast<int8_t>(state), play_sound);
}

void SetEach(const std::string& value, int64_t state) {
  const int64_t count = CountFields(value, ",");
  for (int64_t i = 1; i <= count; ++i) SetState(Field(value, i), state, 1);
}

// The container entry of an item: in a dungeon an item the hero already carries is left out;
// the item's inventory icon is loaded.
void AddContainerEntry(ActiveObject& object, const std::string& entry) {
  const std::string type_name = Field(entry, 1);
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);
  if (world_values.scene_type == kSceneDungeon &&
      GetActorInventoryCount(type.inventory_name, "") >= 1)
    return;
  object.container.Append() = entry;
  FetchObjectTypeIcon(type_name);
}

}  // namespace

void AttachSceneObject(const std::string& value) {
  std::string rest;
  ActiveObject* parent = SplitNamed(value, rest);
  ActiveObject* child = parent ? FindNamed(Field(rest, 1)) : nullptr;
  if (!child || !OffsetWithinWorld(value, rest, 2)) return;
  AttachEntityObject2(parent->entity, "", EntityID(child->entity));
  MoveEntity2(child->entity, FloatField(rest, 2), FloatField(rest, 3), FloatField(rest, 4),
              kSpaceParent);
}

void AddStateLinks(const std::string& value) {
  std::string names;
  if (ActiveObject* object = SplitNamed(value, names)) AppendStateLinks(*object, names);
}

void SetSceneObjectState(const std::string& value) {
  SetState(Field(value, 1), IntegerField(value, 2), 0);
}

void SetRandomObjectState(const std::string& value) {
  SetState(Field(value, 1), rand_upto(10) >= 5 ? 1 : 0, 0);
}

void SetObjectStatesOn(const std::string& value) { SetEach(value, 1); }
void SetObjectStatesOff(const std::string& value) { SetEach(value, 0); }

void SetSameStateLinks(const std::string& value) {
  std::string names;
  ActiveObject* object = SplitNamed(value, names);
  if (!object) return;
  AppendStateLinks(*object, names);
  const int64_t state = object->state;
  for (object->state_links.Reset(); std::string* name = object->state_links.Next();) {
    ActiveObject* linked = Find(*name);
    if (!linked) continue;
    const ActType& type = act_types.ActTypes.Read(linked->act_type);
    if (type.turn_on_act.compare(0, 4, "move") == 0)
      RestoreMovingObjectState(*name, static_cast<int8_t>(state), static_cast<int8_t>(state));
    else
      SetActiveObjectState(*name, static_cast<int8_t>(state), 0);
  }
}

void AddObjectStringData(const std::string& value) {
  std::string text;
  ActiveObject* object = SplitNamed(value, text);
  if (!object) return;
  object->string_data = text;
  // A portal's scene that is not there is said now, not when the hero uses it.
  if (IsPortal(*object) && !SceneFileThere(text + ".scn"))
    WriteLog("! Portal " + object->name + " leads to a scene that is not there : " + text +
             ".scn !");
}

void AddObjectPoint(const std::string& value) {
  std::string point;
  ActiveObject* object = SplitNamed(value, point);
  if (!object) return;
  // Text or a point beyond the world would send the hero to the origin or out of the world.
  for (int64_t n = 1; n <= 3; ++n)
    if (!IsNumberText(Field(point, n))) {
      LogSceneLineSkipped(value, "point field " + std::to_string(n) + " is no number");
      return;
    }
  if (!CheckSceneMeasures(point, ",", SceneMeasure::kPlace, {1, 2, 3}, value)) return;
  object->point = {FloatField(point, 1), FloatField(point, 2), FloatField(point, 3)};
}

void AddObjectCheckList(const std::string& value) {
  std::string names;
  if (ActiveObject* object = SplitNamed(value, names)) AppendFields(object->check_list, names, ";");
}

void LinkParticleToObject(const std::string& value) {
  std::string rest;
  ActiveObject* object = SplitNamed(value, rest);
  if (!object) return;
  const std::string effect_name = Field(rest, 1);
  const ParticleEffect* found = particles.ParticleEffects.Find(effect_name);
  if (!found) {
    WriteLog("! Particle effect not found : " + effect_name + " (" + data_file.line_key + ") !");
    return;
  }
  if (!OffsetWithinWorld(value, rest, 2)) return;
  const ParticleEffect& effect = *found;
  object->linked_emitter_script = effect.script;
  object->linked_emitter = effect_name;
  object->linked_emitter_offset = {FloatField(rest, 2), FloatField(rest, 3), FloatField(rest, 4)};
  if (effect.emitter != 0 && IsParticleEmitter(effect.emitter) && object->state == 0)
    HideParticleEmitter(effect.emitter, 1);
}

void AddToObjectContainer(const std::string& value) {
  std::string entries;
  ActiveObject* object = SplitNamed(value, entries);
  if (!object) return;
  const int64_t count = CountFields(entries, ";");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string entry = TextField(entries, i, ";");
    if (IsContainerEntry(*object, entry, "count")) AddContainerEntry(*object, entry);
  }
}

void AddToObjectContainerRandom(const std::string& value) {
  ActiveObject* object = FindNamed(TextField(value, 1, ":"));
  if (!object) return;
  const int64_t percent = ParseInteger(TextField(value, 2, ":"));
  const std::string entries = TextField(value, 3, ":");
  const int64_t count = CountFields(entries, ";");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string entry = TextField(entries, i, ";");
    if (!IsContainerEntry(*object, entry, "maximum") || !RollChance(percent)) continue;
    const int64_t most = ContainerEntryCount(entry);
    AddContainerEntry(*object, Field(entry, 1) + "," + std::to_string(rand_between(1, most)));
  }
}

void LinkSpotToObject(const std::string& value) {
  std::string rest;
  ActiveObject* object = SplitNamed(value, rest);
  if (!object || !OffsetWithinWorld(value, rest, 2)) return;
  const int64_t light = CreateSpotLight(Field(rest, 1));
  if (light == 0) return;
  AttachEntityObject2(object->entity, "", LightID(light));
  object->spot_light = light;
  MoveLight2(light, FloatField(rest, 2), FloatField(rest, 3), FloatField(rest, 4), kSpaceOffset);
}

void ReportUnknownLinks() {
  List<PendingLink>& pending = scene_wiring.PendingLinks;
  for (const PendingLink& link : pending) {
    if (Find(link.name)) continue;
    WriteLogAtSceneLine(link.line,
                        "! Scene object not found : " + link.name + " (" + link.keyword + ") !");
    // Left out of the links, so that a switch never clicks on a name that moves nothing.
    if (ActiveObject* object = Find(link.object)) {
      List<std::string>& links = object->state_links;
      for (links.Reset(); std::string* name = links.Next();)
        if (*name == link.name) links.DeleteCurrent();
    }
  }
  pending.Clear();
}
