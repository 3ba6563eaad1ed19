#include "scene/placed_objects.h"

#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/scene_settings.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "services/resource_cache.h"
#include "world/active_objects.h"
#include "world/race_values.h"

namespace {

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

bool IsPassive(const ObjectType& type) { return type.action_type == "none"; }

// The second material of a type whose object action changes the texture.
void MakeTextureChangeMaterial(ObjectType& type) {
  int64_t texture = FetchTexture(type.act_texture, 0);
  int64_t material = TakeMaterialNumber();
  CreateMaterial(material, TextureID(texture));
  ApplyObjectTypeColours(material, type);
  MaterialFilteringMode2(material, engine_config.material_filter_mode,
                         engine_config.material_filter_value);
  MaterialShadingMode(material, 2);
  DisableMaterialLighting(material, type.mat_light);
  type.act_material = material;
}

// The sub-objects of an attach list hang on the entity, offset, turned and sized by their entry.
void AttachSubObjects(ObjectType& type, int64_t entity, const std::array<float, 3>& position,
                      const std::array<float, 3>& rotation, const std::array<float, 3>& size) {
  const float ws = world_values.world_scale;
  for (type.attach.Reset(); std::string* entry = type.attach.Next();) {
    const std::string sub_type = Field(*entry, 1);
    int64_t sub = CreateObjectEntity(sub_type, -1, 1);
    int64_t sub_material = object_entities.last_entity_material;
    AttachEntityObject2(entity, "", EntityID(sub));
    MoveEntity2(sub, FloatField(*entry, 2), FloatField(*entry, 3), FloatField(*entry, 4), 3);
    RotateEntity2(sub, FloatField(*entry, 5), FloatField(*entry, 6), FloatField(*entry, 7), 1);
    ScaleEntity(sub, size[0] * FloatField(*entry, 8) * ws, size[1] * FloatField(*entry, 9) * ws,
                size[2] * FloatField(*entry, 10) * ws);
    // Active objects take their sub-entities as linked entities once they register here.
    PlacedObject& record =
        AddPlacedObject(sub_type, sub, position[0], position[1], position[2], rotation[0],
                        rotation[1], rotation[2], size[0], size[1], size[2], 1);
    record.material_mark = sub_material;
  }
}

}  // namespace

PlacedObject* FindPlacedObject(int64_t entity) {
  PlacedObjectRecord* record = placed_objects.PlacedObjects.Find(std::to_string(entity));
  return record && *record ? record->get() : nullptr;
}

PlacedObject& RegisterPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                   float z, float rx, float ry, float rz, float sx, float sy,
                                   float sz, int64_t flag) {
  PlacedObjectRecord& record = placed_objects.PlacedObjects.FindOrAdd(std::to_string(entity));
  if (!record) record = std::make_shared<PlacedObject>();
  SetRecord(*record, type, entity, x, y, z, rx, ry, rz, sx, sy, sz, flag);
  return *record;
}

PlacedObject& AddPlacedObject(const std::string& type, int64_t entity, float x, float y, float z,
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

void CreateSceneObject(const std::string& line) {
  const float ws = world_values.world_scale;
  const std::string type_name = Field(line, 1);
  int64_t entity = CreateObjectEntity(type_name, -1, 0);
  int64_t own_material = object_entities.last_entity_material;
  ObjectType& type = object_types.ObjectTypes.FindOrAdd(type_name);

  const std::array<float, 3> position{FloatField(line, 2), FloatField(line, 3),
                                      FloatField(line, 4)};
  const std::array<float, 3> rotation{FloatField(line, 5), FloatField(line, 6),
                                      FloatField(line, 7)};
  const float resize = scene_settings.entity_resize_rate;
  const std::array<float, 3> size{FloatField(line, 8) * resize, FloatField(line, 9) * resize,
                                  FloatField(line, 10) * resize};
  const int64_t body_flag = ParseInteger(Field(line, 11));
  MoveEntity2(entity, position[0] * ws, position[1] * ws, position[2] * ws, 0);
  RotateEntity(entity, rotation[0], rotation[1], rotation[2]);
  ScaleEntity2(entity, size[0] * ws, size[1] * ws, size[2] * ws, 0);

  const bool has_body = body_flag == 1 && type.phys_type > 0;
  if (has_body)
    CreateEntityBody3(entity, type.phys_type, type.phys_weight, type.phys_elast, type.phys_frict);

  if (!IsPassive(type)) {
    const std::string action = Field(act_types.ActTypes.Read(type.action_type).turn_on_act, 1);
    // Moving objects register here once the world subsystem stands.
    if (action == "race_point_count") AddRaceCheckpoint(position[0], position[1], position[2]);
    RegisterActiveObject(Field(line, 12), entity, type.action_type, type_name,
                         RoundHalfEven(position[0]), RoundHalfEven(position[1]),
                         RoundHalfEven(position[2]));
    active_objects.ActiveObjects.Current()->has_body = has_body ? 1 : 0;
  }

  PlacedObject& record =
      RegisterPlacedObject(type_name, entity, position[0], position[1], position[2], rotation[0],
                           rotation[1], rotation[2], size[0], size[1], size[2], body_flag);
  // The material the entity shows, also for a copy of the type's prototype: the texture-change
  // action puts it back.
  record.material_mark = own_material;

  bool static_only = engine_config.stat_geometry_use == 1;
  if (!static_only ||
      (type.phys_type == 1 && (type.action_type.empty() || type.action_type == "none")))
    AddPlacedObject(type_name, entity, position[0], position[1], position[2], rotation[0],
                    rotation[1], rotation[2], size[0], size[1], size[2], 1);

  if (!type.act_texture.empty()) MakeTextureChangeMaterial(type);

  // Passive objects light their type's lights and particles here, once those effects exist.

  AttachSubObjects(type, entity, position, rotation, size);

  // The type's billboard effects are made here, once billboard effects exist.

  if (!type.inventory_ico.empty()) type.icon_sprite = FetchSprite(type.inventory_ico, 8);

  if (type.destroy_type != "none")
    placed_objects.DestructibleProps.FindOrAdd(std::to_string(entity)) = {
        type_name, static_cast<float>(type.life)};
}
