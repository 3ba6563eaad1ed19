// Making an actor from its type: body and legs models, camera, collision body, weapon points,
// carry and aim points, shield, emitters, health bar and name plate, life and sounds.
#pragma once

#include <string>

// Creates or rebuilds the actor of that name at x, y, z in file units, turned to the angles in
// degrees. An actor of the name keeps what creation does not set: callers that replace an actor
// free it first (FreeActor). The hero takes the main camera and its type's full life; any other
// actor its life × life_rate and a camera of its own when its type has one.
void CreateActor(const std::string& name, const std::string& actor_type, const std::string& faction,
                 float x, float y, float z, float rot_x, float rot_y, float rot_z);
