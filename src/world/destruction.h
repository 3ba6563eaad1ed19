// The one way an active object dies: its death particles, sound and death action where it stands,
// then every engine object that belongs to it is freed and its life becomes 0.
#pragma once

#include <string>

// Destroys the named object; the empty name means the current element of ActiveObjects. The
// record stays with life 0 and is left the current element. An object already destroyed is left
// alone.
void DestroyActiveObject(const std::string& name);
