/*
 * Replaces, moves or swaps activated objects. PlaceOf reads a place from the placed record; when
 * there is none, it uses the entity's coordinates with zero rotation. PutAt writes the entity and
 * its record together. SwitchObjectType builds the new entity in world units and registers its
 * placed record in file units, which are world units divided by the world scale. When the new type
 * has an act type, it also registers the object as active, and a move act registers it as moving
 * too.
 */
#include "game/activation_swaps.h"

#include <string>

#include "core/data_file.h"
#include "core/log.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "services/resource_cache.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/destruction.h"
#include "world/moving_objects.h"

namespace {

// The position and rotation of one object. The rotation is zero when the place comes from a bare
// entity.
struct Place {
  Vec3 position;  // world units
  Vec3 rotation;
};

Place PlaceOf(int64_t entity) {
  const PlacedObject* placed = FindPlacedObject(entity);
  if (!placed) return {{EntityX(entity), EntityY(entity), EntityZ(entity)}, {0.0f, 0.0f, 0.0f}};
  return {placed->position, placed->rotation};
}

// The entity and its placed record go to the place together, so that the culling of far objects
// and the editor's object list see it where it stands.
void PutAt(int64_t entity, const Place& place) {
  MoveEntity2(entity, place.position[0], place.position[1], place.position[2], kSpaceWorld);
  RotateEntity(entity, place.rotation[0], place.rotation[1], place.rotation[2]);
  PlacePlacedObject(entity, place.position, place.rotation);
}

// An empty text and the literal "none" both mean the type has no action.
bool IsNone(const std::string& text) { return text.empty() || text == "none"; }

void MakeActive(const std::string& type_name, const ObjectType& type, int64_t entity,
                const Place& file_place) {
  const ActType& act = act_types.ActTypes.Read(type.action_type);
  const auto& p = file_place.position;
  const auto& r = file_place.rotation;
  // Only a turn_on_act whose field 1 is "move" gets a moving record. Field 2 of turn_on_act is
  // passed to RegisterMovingObject.
  if (Field(act.turn_on_act, 1) == "move")
    RegisterMovingObject(entity, type_name, Field(act.turn_on_act, 2), p[0], p[1], p[2], r[0], r[1],
                         r[2]);
  const std::string name = NumberedObjectName(type_name + "-");
  // Active object coordinates are file units rounded half to even, so 12.5 becomes 12 and 13.5
  // becomes 14.
  RegisterActiveObject(name, entity, type.action_type, type_name, RoundHalfEven(p[0]),
                       RoundHalfEven(p[1]), RoundHalfEven(p[2]));
  MarkActiveObjectBody(name);
}

}  // namespace

void SwitchObjectType(ActiveObject& target, const ActType& act) {
  const std::string type_name = Field(act.turn_on_act, 2);
  const ObjectType* type = object_types.ObjectTypes.Find(type_name);
  if (!type) {
    WriteLog("! Switch object : unknown object type " + type_name + " of " + target.name + " !");
    return;
  }
  // The place is read while the target still exists, before DestroyActiveObject removes it.
  const Place place = PlaceOf(target.entity);
  DestroyActiveObject(target.name);
  const int64_t entity = CreateObjectEntity(type_name, -1, 0);
  // The sound plays even when creating the entity fails.
  PlayNamedSound(act.sound_on, 0);
  if (!IsEntity(entity)) {
    WriteLog("! Switch object : can't create " + type_name + " !");
    return;
  }
  const float scale = world_values.world_scale;
  const auto& p = place.position;
  const auto& r = place.rotation;
  MoveEntity2(entity, p[0], p[1], p[2], kSpaceWorld);
  RotateEntity(entity, r[0], r[1], r[2]);
  // The entity carries the world scale, matching positions given in world units.
  ScaleEntity2(entity, scale, scale, scale);
  CreateEntityBody3(entity, type->phys_type, type->phys_weight, type->phys_elast, type->phys_frict);
  // File units are world units divided by the scale. With a scale of 2, a world x of 10 is stored
  // as 5.
  const Place file_place{{p[0] / scale, p[1] / scale, p[2] / scale}, r};
  // The record gets 1.0 on each scale axis, while the entity itself holds the world scale.
  RegisterPlacedObject(type_name, entity, file_place.position[0], file_place.position[1],
                       file_place.position[2], r[0], r[1], r[2], 1.0f, 1.0f, 1.0f, 1);
  if (!IsNone(type->action_type)) MakeActive(type_name, *type, entity, file_place);
}

void ExchangeObjects(ActiveObject& target, const ActType& act) {
  const std::string other_name = Field(act.turn_on_act, 2);
  const Place place = PlaceOf(target.entity);
  DestroyActiveObject(target.name);
  PlayNamedSound(act.sound_on, 0);
  // The other object is looked up after the target is destroyed, so the target is gone even when
  // the other object is missing.
  const ActiveObject* other = active_objects.ActiveObjects.Find(other_name);
  if (!other) return;
  PutAt(other->entity, place);
}

void SwapObjectPlaces(ActiveObject& target, const ActType& act) {
  const std::string other_name = Field(act.turn_on_act, 2);
  const ActiveObject* other = active_objects.ActiveObjects.Find(other_name);
  if (!other) {
    WriteLog("! Swap objects : no object " + other_name + " for " + target.name + " !");
    return;
  }
  // Both places are read before either is written, so the second PutAt does not read a place the
  // first one changed.
  const Place first = PlaceOf(target.entity);
  const Place second = PlaceOf(other->entity);
  PutAt(other->entity, first);
  PutAt(target.entity, second);
  // The sound is the other object's on sound, not the on sound of act.
  PlayNamedSound(act_types.ActTypes.Read(other->act_type).sound_on, 0);
  MarkActiveObjectState(other_name, 1);
}
