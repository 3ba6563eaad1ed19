// Scene objects and the placed-object records: an object line builds the object's entity with its
// place, turn, size and body, its checkpoint, its texture-change material, its sub-objects and its
// destructible-prop record. The placed-object records are what the editor moves and saves and what
// the culling of far objects and the static geometry work on.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"
#include "model/placed_objects.h"

// Builds the scene object of an object line value: type, x, y, z, rx, ry, rz, sx, sy, sz (data
// units and degrees), body flag, active-object name.
void CreateSceneObject(const std::string& line);
// The scene's object keyword: a line whose type, place, turn or size is missing or not a number,
// or whose type is not configured, is logged and builds nothing; the body flag and the name may
// be left out.
void AddSceneObject(const std::string& line);

// Finds or adds the entity's record and sets every field but hidden: position and scale are
// multiplied by the world scale, material_mark takes the current material number.
const PlacedObject& RegisterPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                         float z, float rx, float ry, float rz, float sx, float sy,
                                         float sz, int64_t flag);
// Appends the entity to the placed-object list. An entity registered in the map joins with that
// record; any other gets a record of its own with these values.
const PlacedObject& AddPlacedObject(const std::string& type, int64_t entity, float x, float y,
                                    float z, float rx, float ry, float rz, float sx, float sy,
                                    float sz, int64_t flag);
// The entity's record in the map, or nullptr.
const PlacedObject* FindPlacedObject(int64_t entity);

// The entity's record follows what was done to its entity: a move and turn (an object swap), a
// turn (a moving object), a move, turn and resize (the editor), hiding by an object action, a body
// given (the editor). An entity without a record is left alone. Position and scale in world units.
void PlacePlacedObject(int64_t entity, const Vec3& position, const Vec3& rotation);
void TurnPlacedObject(int64_t entity, const Vec3& rotation);
void SetPlacedObjectTransform(int64_t entity, const Vec3& position, const Vec3& rotation,
                              const Vec3& scale);
void HidePlacedObject(int64_t entity, int8_t hidden);
void GivePlacedObjectBody(int64_t entity);

// The second material the texture-change action shows on objects of the type, made by the type's
// most recently placed object; 0 when none was made.
int64_t TextureChangeMaterial(const std::string& object_type);

// Takes the damage off the entity's destructible prop; an entity without a record gets one of the
// object type, from life 0. True when the life has fallen below 1.
bool DamageDestructibleProp(int64_t entity, const std::string& object_type, float damage);
// The entity's prop record goes (the prop broke, or its entity is gone).
void ForgetDestructibleProp(int64_t entity);

// The list records of moving bodies (physics type 2 or more) take their bodies' places, from which
// the culling of far objects measures.
void TakeMovingBodyPlaces();

// The scene teardown's part: the records of the scene's objects and destructible props go. The
// texture-change materials and the billboard counter stay.
void ClearPlacedObjects();
