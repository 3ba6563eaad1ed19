// Moving objects: the registration of a scene object's movement programs, starting and stopping
// them, and putting an object straight into a movement state while a scene is built.
#pragma once

#include <cstdint>
#include <string>

#include "model/moving_objects.h"

// Registers the movement programs of the entity: names separated by "|", keys of MovementDefs; x,
// y, z the position in file units, rx, ry, rz the rotation in degrees. The object type's particle
// lines become emitters that follow the object. A name that is not configured, or whose program
// cannot come to rest, is logged and left out.
void RegisterMovingObject(int64_t entity, const std::string& object_type,
                          const std::string& movement_names, float x, float y, float z, float rx,
                          float ry, float rz);
// Starts (on = 1) a resting object's programs toward their other end, or lets running loops stop
// at their next end point (on = 0), with the act type's switching sound while it rests. Entity -1
// means the current element of MovingObjects.
void SetMovingObjectState(int8_t on, int64_t entity);
// Puts the moving object of the named active object into the move and rotate states at once (a
// value 1 at the far end, 0 or -1 at the start), placing or turning its entity there.
void RestoreMovingObjectState(const std::string& name, int8_t move_value, int8_t rotate_value);
