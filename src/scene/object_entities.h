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
// is added as an empty type.
int64_t CreateObjectEntity(const std::string& type_name, int64_t entity, int8_t force_new);

// The type's colours, blending, culling and depth writing on a material made from a texture.
void ApplyObjectTypeColours(int64_t material, const ObjectType& type);
