// Switching active objects on and off: the state, the switching sound, the quest event and the
// state action of the act type (material effect, billboards, texture, visibility and body, linked
// emitter, dynamic light, movement), and the objects linked to an object.
#pragma once

#include <cstdint>
#include <string>

#include "model/active_objects.h"

// Switches the object on (on = 1) or off (any other value) and performs its act type's action for
// that direction; play_sound 1 plays its switching sound where it stands. An unknown or destroyed
// object is left alone. The map's current element stays where it was.
void SetActiveObjectState(const std::string& name, int8_t on, int8_t play_sound);
// Switches every object linked to the named one: on (1) those that are off, at once or after their
// act type's turn_on_delay; off (any other value) all of them at once. The map's current element
// stays where it was.
void SetLinkedObjectsState(const std::string& name, int64_t on);
