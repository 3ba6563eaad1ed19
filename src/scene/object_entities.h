// Entities made from object types: the mesh (a file or a generated shape), the material from the
// type's texture, colours and layers or from a script material, the pick mask, the material
// effects that the frame animates, and the prototype that later entities of the type copy.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct ObjectType;

// An entity that explosions push.
struct ImpulseReceiver {
  std::string object_type;
  int64_t entity;
};

// One material effect of a built entity; p1 ... p6 are the kind's parameters.
struct MaterialEffect {
  std::string kind;
  std::string object_type;
  int64_t entity;
  int64_t material;  // material_number when the effect was added
  int8_t active;     // only active effects are animated
  float p1, p2, p3, p4, p5, p6;
};

struct ObjectEntitiesState {
  Map<int64_t> PrototypeEntities;    // type name: the entity made last for the type
  Map<int64_t> PrototypeMaterials;   // type name: the material its prototype and copies show
  int64_t last_object_material = 0;  // material_number after the last build
  // The material the entity made last was given (for a copy, its prototype's); 0 = none.
  int64_t last_entity_material = 0;
  int64_t objects_created = 0;  // calls since the scene load began
  List<ImpulseReceiver> ImpulseReceivers;
  List<MaterialEffect> MaterialEffects;
};
extern ObjectEntitiesState object_entities;

// Makes an entity of the type and returns its number: entity -1 takes the next entity number.
// A type that has a live prototype is copied unless force_new is 1. A name that is no object type
// is added as an empty type.
int64_t CreateObjectEntity(const std::string& type_name, int64_t entity, int8_t force_new);

// The type's colours, blending, culling and depth writing on a material made from a texture.
void ApplyObjectTypeColours(int64_t material, const ObjectType& type);

// Packed colours as the engine takes them.
inline int64_t PackRgb(int64_t r, int64_t g, int64_t b) { return r + g * 256 + b * 65536; }
