/*
 * Turns scene object lines into engine entities and keeps their placed-object records in two
 * views: a map keyed by the entity number as decimal text, and an ordered list whose entries
 * either share the map's record through the same shared pointer or hold one of their own.
 * CreateSceneObject places, turns and sizes the entity in world units, gives it a body, registers
 * its moving, active and race data, records it, then adds its texture-change material, passive
 * effects, sub-objects, billboards, icon and destructible-prop record. The setters later change
 * only the map's records, which a list entry sees when it shares the pointer. TakeMovingBodyPlaces
 * walks the list, and ClearPlacedObjects empties the map, the list and the props.
 */
#include "scene/placed_objects.h"

#include "core/data_file.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/vec3.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/defs/special_effect_types.h"
#include "model/engine_config.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "scene/billboard_effects.h"
#include "scene/object_entities.h"
#include "scene/particles.h"
#include "scene/scene_line_check.h"
#include "scene/type_lights.h"
#include "services/resource_cache.h"
#include "world/active_objects.h"
#include "world/moving_objects.h"
#include "world/physics_object_effects.h"
#include "world/race_values.h"

namespace {

// Position and scale are multiplied by the world scale while rotation stays in degrees: with
// world_scale 2, x 3 is stored as 6. material_mark takes the current material number, which
// callers may overwrite. The flag is narrowed to int8_t. hidden and parent are left as they were.
void SetRecord(PlacedObject& p, const std::string& type, int64_t entity, float x, float y, float z,
               float rx, float ry, float rz, float sx, float sy, float sz, int64_t flag) {
  const float ws = world_values.world_scale;
  p.entity = entity;
  p.object_type = type;
  p.material_mark = number_pools.material_number;
  p.position = {x * ws, y * ws, z * ws};
  p.rotation = {rx, ry, rz};
  p.scale = {sx * ws, sy * ws, sz * ws};
  p.body_flag = static_cast<int8_t>(flag);
}

// A map slot that exists but holds an empty pointer counts as no record.
PlacedObject* Found(int64_t entity) {
  PlacedObjectRecord* record = placed_objects.PlacedObjects.Find(std::to_string(entity));
  return record && *record ? record->get() : nullptr;
}

// An existing record is overwritten in place rather than replaced, so list entries that share it
// see the new values. An empty slot gets a fresh record.
PlacedObject& RegisterRecord(const std::string& type, int64_t entity, float x, float y, float z,
                             float rx, float ry, float rz, float sx, float sy, float sz,
                             int64_t flag) {
  PlacedObjectRecord& record = placed_objects.PlacedObjects.FindOrAdd(std::to_string(entity));
  if (!record) record = std::make_shared<PlacedObject>();
  SetRecord(*record, type, entity, x, y, z, rx, ry, rz, sx, sy, sz, flag);
  return *record;
}

// When the map already holds the entity, the list shares that record and the values passed in are
// ignored. Otherwise the list gets a record of its own that the map never sees. A caller that
// writes to the result therefore writes to the map's record whenever it was shared.
PlacedObject& AppendRecord(const std::string& type, int64_t entity, float x, float y, float z,
                           float rx, float ry, float rz, float sx, float sy, float sz,
                           int64_t flag) {
  PlacedObjectRecord shared;
  if (PlacedObjectRecord* in_map = placed_objects.PlacedObjects.Find(std::to_string(entity)))
    shared = *in_map;
  if (!shared) {
    shared = std::make_shared<PlacedObject>();
    SetRecord(*shared, type, entity, x, y, z, rx, ry, rz, sx, sy, sz, flag);
  }
  List<PlacedObjectRecord>& list = placed_objects.PlacedObjectsByOrder;
  list.Append() = shared;
  return *shared;
}

// Only the exact text "none" is passive. An empty action type counts as active here, although the
// static-geometry test below treats it like "none".
bool IsPassive(const ObjectType& type) { return type.action_type == "none"; }

// The second material of a type whose object action changes the texture.
void MakeTextureChangeMaterial(const std::string& type_name, const ObjectType& type) {
  // Every object of a type with an act texture makes a fresh material. The map at the end keeps
  // only the newest number, and earlier materials stay made.
  int64_t texture = FetchTexture(type.act_texture, 0);
  int64_t material = TakeMaterialNumber();
  CreateMaterial(material, TextureID(texture));
  ApplyObjectTypeColours(material, type);
  MaterialFilteringMode2(material, engine_config.material_filter_mode,
                         engine_config.material_filter_value);
  MaterialShadingMode(material, 2);
  DisableMaterialLighting(material, type.mat_light);
  placed_objects.TextureChangeMaterials.FindOrAdd(type_name) = material;
}

// A passive object's own light, particles and spot light; on a moving body the light and the
// emitters are handed to the body's effects, which keep them with it.
void AddPassiveObjectEffects(const ObjectType& type, int64_t entity, const Vec3& position) {
  const float ws = world_values.world_scale;
  const bool moving = type.phys_type > 1;
  // An empty name or "none" means no light. The flicker light gets the data-unit position plus its
  // offset, while the spot light below gets the world-unit position plus its offset.
  if (!type.din_light.empty() && type.din_light != "none") {
    const int64_t light = CreateFlickerLight(type.din_light, position[0] + type.din_light_offset[0],
                                             position[1] + type.din_light_offset[1],
                                             position[2] + type.din_light_offset[2]);
    if (moving && light != 0) AttachLightToBody(entity, light, -1);
  }
  for (const std::string& line : type.particles) {
    // An "any" name with -1 frames gives an endless emitter that this code must free itself, with
    // scale 1 meaning the data position is multiplied by the world scale. Field 1 names the script
    // and fields 2 to 4 give the offset. An emitter of 0 means the script is missing.
    const int64_t emitter =
        SpawnParticleEffect("any", Field(line, 1), position[0], position[1], position[2], -1, 1);
    if (emitter == 0) continue;
    // A node on the entity finds where the offset, in the object's own frame, lies in the world.
    const int64_t node = ++number_pools.node_number;
    // The node hangs on the entity, so MoveNode takes the offset in the entity's space, and NodeX,
    // NodeY and NodeZ then read the resulting point for the emitter.
    CreateNode(node);
    AttachEntityObject2(entity, "", NodeID(node));
    MoveNode(node, FloatField(line, 2), FloatField(line, 3), FloatField(line, 4));
    MoveParticleEmitter2(emitter, NodeX(node), NodeY(node), NodeZ(node), kSpaceWorld);
    if (moving) AttachEmitterToBody(entity, emitter, -1);
  }
  if (!type.spot_light.empty() && type.spot_light != "none") {
    // A returned 0 means an unconfigured spot type. Unlike the light and the emitters, the spot
    // light is not handed to a moving body.
    const int64_t light = CreateSpotLight(type.spot_light);
    if (light != 0)
      MoveLight2(light, position[0] * ws + type.spot_light_offset[0],
                 position[1] * ws + type.spot_light_offset[1],
                 position[2] * ws + type.spot_light_offset[2], kSpaceWorld);
  }
}

// The sub-objects of an attach list hang on the entity, offset and turned by their entry. The
// parent's size already scales what hangs on it: the entry's factors give the sub-object's size
// relative to its parent, so it shows at line size x entry size x world scale.
void AttachSubObjects(const ObjectType& type, int64_t entity, const Vec3& position,
                      const Vec3& rotation, const Vec3& size, ActiveObject* active) {
  // Each entry holds the sub-type in field 1, the offset from the parent in fields 2 to 4, the
  // turn in fields 5 to 7 and the relative size in fields 8 to 10.
  for (const std::string& entry : type.attach) {
    const std::string sub_type = Field(entry, 1);
    int64_t sub = CreateObjectEntity(sub_type, -1, 1);
    // The material number is read straight after the sub-entity is made, before any later creation
    // can replace it.
    int64_t sub_material = object_entities.last_entity_material;
    AttachEntityObject2(entity, "", EntityID(sub));
    MoveEntity2(sub, FloatField(entry, 2), FloatField(entry, 3), FloatField(entry, 4),
                kSpaceParent);
    RotateEntity2(sub, FloatField(entry, 5), FloatField(entry, 6), FloatField(entry, 7),
                  kSpaceOffset);
    ScaleEntity(sub, FloatField(entry, 8), FloatField(entry, 9), FloatField(entry, 10));
    // Sub-objects are linked to the active object only when the parent has one.
    if (active) active->linked_entities.Append() = sub;
    // The list record takes the parent's position, turn and size rather than the sub-object's
    // offset, with body flag 1.
    PlacedObject& record =
        AppendRecord(sub_type, sub, position[0], position[1], position[2], rotation[0], rotation[1],
                     rotation[2], size[0], size[1], size[2], 1);
    record.material_mark = sub_material;
    record.parent = entity;
  }
}

// The type's billboard effects, each under the billboard type's name and a number that runs on
// across scenes.
void AddObjectBillboards(const ObjectType& type, int64_t entity, const Vec3& position) {
  // Entries with an empty or unknown billboard type are skipped without a log.
  for (const SfxBillboard& entry : type.sfx_billboard) {
    if (entry.type.empty() || !special_effect_types.BillboardTypes.Find(entry.type)) continue;
    // The counter is incremented before use, so the first name is the type followed by 1, for
    // example spark1, then spark2. ClearPlacedObjects does not reset it.
    const int64_t n = ++placed_objects.object_billboard_counter;
    CreateSfxBillboard(entry.type + std::to_string(n), entry.type, position[0] + entry.offset[0],
                       position[1] + entry.offset[1], position[2] + entry.offset[2], entity);
  }
}

}  // namespace

const PlacedObject* FindPlacedObject(int64_t entity) { return Found(entity); }

const PlacedObject& RegisterPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                         float z, float rx, float ry, float rz, float sx, float sy,
                                         float sz, int64_t flag) {
  return RegisterRecord(type, entity, x, y, z, rx, ry, rz, sx, sy, sz, flag);
}

const PlacedObject& AddPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                    float z, float rx, float ry, float rz, float sx, float sy,
                                    float sz, int64_t flag) {
  return AppendRecord(type, entity, x, y, z, rx, ry, rz, sx, sy, sz, flag);
}

// No checks are made here, and the type is read as if configured. AddSceneObject is the checked
// entry point.
void CreateSceneObject(const std::string& line) {
  const float ws = world_values.world_scale;
  const std::string type_name = Field(line, 1);
  int64_t entity = CreateObjectEntity(type_name, -1, 0);
  int64_t own_material = object_entities.last_entity_material;
  const ObjectType& type = object_types.ObjectTypes.Read(type_name);

  const Vec3 position{FloatField(line, 2), FloatField(line, 3), FloatField(line, 4)};
  const Vec3 rotation{FloatField(line, 5), FloatField(line, 6), FloatField(line, 7)};
  // The resize rate applies before the world scale. A size of 2 with rate 1.5 and world scale 10
  // scales the entity to 30, and the record gets 2 × 1.5 × 10 = 30 as well.
  const float resize = scene_settings.entity_resize_rate;
  const Vec3 size{FloatField(line, 8) * resize, FloatField(line, 9) * resize,
                  FloatField(line, 10) * resize};
  const int64_t body_flag = ParseInteger(Field(line, 11));
  MoveEntity2(entity, position[0] * ws, position[1] * ws, position[2] * ws, kSpaceWorld);
  RotateEntity(entity, rotation[0], rotation[1], rotation[2]);
  ScaleEntity2(entity, size[0] * ws, size[1] * ws, size[2] * ws, kSpaceWorld);

  // A body is made only when the line's flag is exactly 1 and the type has a physics type above 0.
  const bool has_body = body_flag == 1 && type.phys_type > 0;
  if (has_body)
    CreateEntityBody3(entity, type.phys_type, type.phys_weight, type.phys_elast, type.phys_frict);

  ActiveObject* active = nullptr;
  if (!IsPassive(type)) {
    const std::string turn_on = act_types.ActTypes.Read(type.action_type).turn_on_act;
    // Field 1 of the act type's turn-on act chooses between the moving-object and race-checkpoint
    // registrations. Both take data-unit coordinates.
    const std::string action = Field(turn_on, 1);
    if (action == "move" || action == "move_and_set_states")
      RegisterMovingObject(entity, type_name, Field(turn_on, 2), position[0], position[1],
                           position[2], rotation[0], rotation[1], rotation[2]);
    if (action == "race_point_count") AddRaceCheckpoint(position[0], position[1], position[2]);
    // The active object is named by field 12, and its coordinates are rounded half to even in data
    // units.
    active = &RegisterActiveObject(Field(line, 12), entity, type.action_type, type_name,
                                   RoundHalfEven(position[0]), RoundHalfEven(position[1]),
                                   RoundHalfEven(position[2]));
    active->has_body = has_body ? 1 : 0;
  }

  PlacedObject& record =
      RegisterRecord(type_name, entity, position[0], position[1], position[2], rotation[0],
                     rotation[1], rotation[2], size[0], size[1], size[2], body_flag);
  // The material the entity shows, also for a copy of the type's prototype: the texture-change
  // action puts it back.
  record.material_mark = own_material;

  // When static geometry is in use, only physics type 1 with no action joins the list. Otherwise
  // every object does. Joining shares the map record just registered.
  bool static_only = engine_config.stat_geometry_use == 1;
  if (!static_only ||
      (type.phys_type == 1 && (type.action_type.empty() || type.action_type == "none")))
    AppendRecord(type_name, entity, position[0], position[1], position[2], rotation[0], rotation[1],
                 rotation[2], size[0], size[1], size[2], 1);

  if (!type.act_texture.empty()) MakeTextureChangeMaterial(type_name, type);

  if (IsPassive(type)) AddPassiveObjectEffects(type, entity, position);

  AttachSubObjects(type, entity, position, rotation, size, active);

  AddObjectBillboards(type, entity, position);

  FetchObjectTypeIcon(type_name);

  // Any destroy type other than "none", the empty text included, gets a prop record. An existing
  // record for the entity is replaced with full life.
  if (type.destroy_type != "none")
    placed_objects.DestructibleProps.FindOrAdd(std::to_string(entity)) = {
        type_name, static_cast<float>(type.life)};
}

// The line is checked before anything is built, so a rejected line leaves no entity and no record.
void AddSceneObject(const std::string& line) {
  // A size not above 0 on any axis would place the object unseen and untouchable (a floor gone);
  // a place, turn or size beyond the world would break the physics' tree of bodies.
  if (!CheckSceneLine(line, ",", 10, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) ||
      !CheckSceneMeasures(line, ",", SceneMeasure::kPlace, {2, 3, 4}) ||
      !CheckSceneMeasures(line, ",", SceneMeasure::kTurn, {5, 6, 7}) ||
      !CheckSceneMeasures(line, ",", SceneMeasure::kObjectSize, {8, 9, 10}))
    return;
  const std::string type_name = Field(line, 1);
  if (!object_types.ObjectTypes.Find(type_name)) {
    WriteLog("! ! Object type not configured : " + type_name + " !");
    return;
  }
  CreateSceneObject(line);
}

int64_t TextureChangeMaterial(const std::string& object_type) {
  return placed_objects.TextureChangeMaterials.Read(object_type);
}

// FindOrAdd gives an unknown entity a fresh record, and its object type is filled in only while
// empty. For example, life 10 with damage 9.5 leaves 0.5, which returns true.
bool DamageDestructibleProp(int64_t entity, const std::string& object_type, float damage) {
  DestructibleProp& prop = placed_objects.DestructibleProps.FindOrAdd(std::to_string(entity));
  if (prop.object_type.empty()) prop.object_type = object_type;
  prop.life -= damage;
  return prop.life < 1.0f;
}

void ForgetDestructibleProp(int64_t entity) {
  placed_objects.DestructibleProps.Delete(std::to_string(entity));
}

// Empty records and records whose entity no longer exists are skipped. Only the position changes,
// and a shared record updates the map's view too.
void TakeMovingBodyPlaces() {
  List<PlacedObjectRecord>& placed = placed_objects.PlacedObjectsByOrder;
  for (placed.Reset(); PlacedObjectRecord* record = placed.Next();) {
    PlacedObject* object = record->get();
    if (!object || !IsEntity(object->entity)) continue;
    if (object_types.ObjectTypes.Read(object->object_type).phys_type >= 2)
      object->position = {EntityX(object->entity), EntityY(object->entity),
                          EntityZ(object->entity)};
  }
}

// List entries that shared map records keep those records alive until the list itself is cleared.
void ClearPlacedObjects() {
  PlacedObjectsState& p = placed_objects;
  p.DestructibleProps.Clear();
  p.PlacedObjects.Clear();
  p.PlacedObjectsByOrder.Clear();
}

// Only the map's record changes. A list entry with a record of its own keeps its old values.
void PlacePlacedObject(int64_t entity, const Vec3& position, const Vec3& rotation) {
  if (PlacedObject* placed = Found(entity)) {
    placed->position = position;
    placed->rotation = rotation;
  }
}

void TurnPlacedObject(int64_t entity, const Vec3& rotation) {
  if (PlacedObject* placed = Found(entity)) placed->rotation = rotation;
}

void SetPlacedObjectTransform(int64_t entity, const Vec3& position, const Vec3& rotation,
                              const Vec3& scale) {
  if (PlacedObject* placed = Found(entity)) {
    placed->position = position;
    placed->rotation = rotation;
    placed->scale = scale;
  }
}

void HidePlacedObject(int64_t entity, int8_t hidden) {
  if (PlacedObject* placed = Found(entity)) placed->hidden = hidden;
}

void GivePlacedObjectBody(int64_t entity) {
  if (PlacedObject* placed = Found(entity)) placed->body_flag = 1;
}
