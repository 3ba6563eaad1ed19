// Scene objects and the placed-object records: an object line builds the object's entity with its
// place, turn, size and body, its checkpoint, its texture-change material, its sub-objects and its
// destructible-prop record. The placed-object records are what the editor moves and saves and what
// the culling of far objects and the static geometry work on.
#pragma once

#include <cstdint>
#include <string>

#include "model/placed_objects.h"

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
