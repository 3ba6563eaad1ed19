// The four teleports of the activation key: into another scene, to the object's point, into a
// room and out of it again. Each only starts the change; the arrival sequence finishes it.
#pragma once

#include "model/active_objects.h"
#include "model/defs/act_types.h"

// Leaves for the scene the object's string data names (without ".scn"); a name with a folder part,
// or one whose file the scene folder does not hold, is refused.
void TeleportToScene(const ActiveObject& target, const ActType& act);
void TeleportToPoint(const ActiveObject& target, const ActType& act);
// Into the room the object's string data names, with the room's view radius, music, ambient
// sound, shadows and light; an unknown room is refused.
void TeleportInRoom(const ActiveObject& target, const ActType& act);
// Out of the room, back to the outdoor settings of "main_room".
void TeleportOutRoom(const ActiveObject& target, const ActType& act);
