// Entities made from object types: the mesh (a file or a generated shape), the material from the
// type's texture, colours and layers or from a script material, the pick mask, the material
// effects that the frame animates, and the prototype that later entities of the type copy.
#pragma once

#include <cstdint>
#include <string>

#include "model/object_entities.h"

struct ObjectType;

// Makes an entity of the type and returns its number: entity -1 takes the next entity number.
// A type that has a live prototype is copied unless force_new is 1. A name that is no object type
// is built as an empty type (the object types stay as read).
int64_t CreateObjectEntity(const std::string& type_name, int64_t entity, int8_t force_new);

// What CreateShapeMesh made of a mesh value.
enum class ShapeMade { kMade, kWithoutSize, kUnknownShape };
// Builds the shape of a "create,<shape>,..." mesh value under mesh number n: plane, plane_full
// (only when full_planes), cylinder, cube or sphere. kWithoutSize when one of its sizes is not
// above 0 (made all the same, unseen and untouchable); kUnknownShape for any other shape (nothing
// made).
ShapeMade CreateShapeMesh(int64_t n, const std::string& mesh, bool full_planes);

// A material of the error texture under the number, for a texture or script material that cannot
// be found.
void MakeErrorMaterial(int64_t material);

// The type's colours, blending, culling and depth writing on a material made from a texture.
void ApplyObjectTypeColours(int64_t material, const ObjectType& type);

// preload_obj_type: builds the first entity of each listed type (","), moved far out of sight and
// hidden, so that the scene's entities of those types are copies of it.
void PreloadObjectTypes(const std::string& value);

// The entity is pushed by explosions from now on.
void AddImpulseReceiver(const std::string& type_name, int64_t entity);
// Receivers whose entity is gone leave the list.
void ForgetGoneImpulseReceivers();
// The scene teardown's part: the prototypes, material effects and impulse receivers of the scene
// go, and the count of objects made starts again.
void ClearObjectEntities();
