// The one way an active object dies: its death particles, sound and death action where it stands,
// then every engine object that belongs to it is freed and its life becomes 0.
#pragma once

#include <string>

// Destroys the named object; the empty name means the current element of ActiveObjects. The
// record stays with life 0. An object already destroyed is left alone.
void DestroyActiveObject(const std::string& name);

// A shot's or a blast's damage on the named object: its life goes down by the damage, and below 1
// the object switches off and is destroyed (true then). A shot's kill first brings the life to 0; a
// blast's leaves the life the damage left until the destruction ends.
bool ShootActiveObject(const std::string& name, float damage);
bool BlastActiveObject(const std::string& name, float damage);
