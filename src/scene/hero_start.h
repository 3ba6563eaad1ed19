// Where the hero is put: at its start in the scene after a load, an arrival into a scene or a
// camera flight, or at the teleport target after an arrival within the scene or a respawn. The
// actor update holds the hero there for a few frames.
#pragma once

#include "core/vec3.h"
#include "model/game_start.h"

// The hero's start in file units.
void SetHeroStart(float x, float y, float z);
// The arrival point of a teleport within the scene, data units.
void SetTeleportTarget(const Vec3& point);
// The hero is held at its start for the next few frames.
void PlaceHeroAtStart();
// The hero is held at the teleport target for the next few frames.
void PlaceHeroAtTeleportTarget();
// One frame of the holding at the start, or at the teleport target: true while one is left, and
// it is used up.
bool TakeHeroStartFrame();
bool TakeTeleportTargetFrame();
