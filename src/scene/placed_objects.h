// Scene objects and the placed-object records: an object line builds the object's entity with its
// place, turn, size and body, its checkpoint, its texture-change material, its sub-objects and its
// destructible-prop record. The placed-object records are what the editor moves and saves and what
// the culling of far objects and the static geometry work on.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/containers.h"

struct PlacedObject {
  int64_t entity;
  std::string object_type;
  int64_t material_mark;  // the entity's own material, put back by the texture-change action
  std::array<float, 3> position;  // world units
  std::array<float, 3> rotation;  // degrees
  std::array<float, 3> scale;     // world units
  int8_t body_flag;               // field 11 of the object line
  int8_t hidden;                  // 1 while an object action keeps the object hidden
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
};
extern PlacedObjectsState placed_objects;

// Builds the scene object of an object line value: type, x, y, z, rx, ry, rz, sx, sy, sz (data
// units and degrees), body flag, active-object name.
void CreateSceneObject(const std::string& line);

// Finds or adds the entity's record and sets every field but hidden: position and scale are
// multiplied by the world scale, material_mark takes the current material number.
PlacedObject& RegisterPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                   float z, float rx, float ry, float rz, float sx, float sy,
                                   float sz, int64_t flag);
// Appends the entity to the placed-object list. An entity registered in the map joins with that
// record; any other gets a record of its own with these values.
PlacedObject& AddPlacedObject(const std::string& type, int64_t entity, float x, float y, float z,
                              float rx, float ry, float rz, float sx, float sy, float sz,
                              int64_t flag);
// The entity's record in the map, or nullptr.
PlacedObject* FindPlacedObject(int64_t entity);
