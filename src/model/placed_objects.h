// The placed-object records: what the editor moves and saves and what the culling of far objects
// and the static geometry work on, the destructible props, and the texture-change materials the
// object types' placed objects made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct PlacedObject {
  int64_t entity;
  std::string object_type;
  int64_t material_mark;  // the entity's own material, put back by the texture-change action
  Vec3 position;          // world units
  Vec3 rotation;          // degrees
  Vec3 scale;             // world units
  int8_t body_flag;       // field 11 of the object line
  int8_t hidden;          // 1 while an object action keeps the object hidden
  int64_t parent;         // list form of a sub-object: the entity it hangs on; 0 otherwise
};

// The map and the list share their records: what the culling pass writes into a list entry is
// what the editor saves from the map.
using PlacedObjectRecord = std::shared_ptr<PlacedObject>;

struct DestructibleProp {
  std::string object_type;
  float life;
};

struct PlacedObjectsState {
  Map<PlacedObjectRecord> PlacedObjects;          // key: the entity number in decimal
  List<PlacedObjectRecord> PlacedObjectsByOrder;  // static-geometry and culling candidates
  Map<DestructibleProp> DestructibleProps;        // key: the entity number in decimal
  // Billboard effects made for scene objects; never reset, so their names stay unique.
  int64_t object_billboard_counter = 0;
  // Object type name -> the second material of its texture-change action, made by the type's most
  // recently placed object.
  Map<int64_t> TextureChangeMaterials;
};
// Owner: scene/placed_objects
inline PlacedObjectsState placed_objects;
