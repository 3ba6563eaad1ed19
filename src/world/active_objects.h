// Interactive objects: switching them on and off, and the objects linked to them.
#pragma once

#include <cstdint>
#include <string>

#include "model/active_objects.h"

// Switches every object linked to the named one: on (1) at once or after its delay, off (0) at
// once.
void SetLinkedObjectsState(const std::string& name, int64_t on);
