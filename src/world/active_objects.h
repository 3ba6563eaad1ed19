// Interactive objects: the registry, switching them on and off with the objects linked to them,
// and the one death of an active object.
#pragma once

#include <cstdint>
#include <string>

#include "model/active_objects.h"

// Registers the object under the name (an empty name gets a generated "noname_" name, a name in
// use keeps its record and lists) with its entity, act type and object type; x, y, z are whole
// file units.
void RegisterActiveObject(const std::string& name, int64_t entity, const std::string& act_type,
                          const std::string& object_type, int64_t x, int64_t y, int64_t z);
// Switches the object on (on = 1) or off; play_sound 1 plays its switching sound.
void SetActiveObjectState(const std::string& name, int8_t on, int8_t play_sound);
// Switches every object linked to the named one: on (1) at once or after its delay, off (0) at
// once.
void SetLinkedObjectsState(const std::string& name, int64_t on);
// Puts the moving object of the named active object into the given movement state at once.
void RestoreMovingObjectState(const std::string& name, int8_t move_value, int8_t rotate_value);
// Ends the object: its death effects where it stood, its engine objects freed, life 0.
void DestroyActiveObject(const std::string& name);
