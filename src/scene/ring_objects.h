// Short-lived entities (grenades in flight, casings, debris pieces, the pieces of destroyed
// droids) made from a ring of engine numbers that serve at once as the entity's, its mesh's, its
// material's and its base texture's number, and the debris list that bounds the lying pieces.
#pragma once

#include <cstdint>
#include <string>

#include "model/ring_objects.h"

// Makes an entity of the object type under the next ring number and returns that number. A number
// whose entity still lives is passed over while a free one exists.
int64_t CreateRingObjectEntity(const std::string& type_name);
// Enters the entity into the debris list; while the list holds debris_entity_max pieces or more,
// the oldest is freed and forgotten by the effects that followed it.
void AddDebrisEntity(int64_t entity);
// The teardown's part: frees every listed piece that still exists and empties the list.
void FreeDebrisEntities();
