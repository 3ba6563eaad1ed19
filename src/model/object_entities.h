// The entities made from object types: the prototypes later entities of a type copy, the impulse
// receivers and the material effects the frame animates.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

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
// Owner: scene/object_entities, world/material_animation
inline ObjectEntitiesState object_entities;
