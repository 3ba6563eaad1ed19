// The active objects' behaviour each frame: triggers that watch the hero and fire an action with a
// sound and particle effects, switching modes (the hero's activation target, timers, the clock,
// other objects), work times, delayed switch-ons of linked objects, and the linked emitters that
// follow their objects.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"

// Whether the trigger word runs the action word (both the first fields of their act-type
// values); a trigger runs only the actions of its own row.
bool TriggerRunsAction(const std::string& trigger, const std::string& action);
// Runs every living active object through its act type once; then the delayed switch-ons.
void UpdateActiveObjectTriggers();
// Whether this frame's collision contacts hold the two entities in either order; a match copies
// its contact point (the second match wins when both orders exist).
int64_t FindCollisionContact(int64_t entity1, int64_t entity2, Vec3& point);
