// What a shot that hit does: its hit and substance sounds, its explosion, its push, and its damage
// to whatever the hit entity belongs to, tried in the order actors, turrets, active objects,
// destructible props, battle units.
#pragma once

#include "model/shots.h"

// The sounds, effects and explosion of the frame of the hit (the shot has not moved).
void PlayShotHit(const Shot& shot);
// The push and the damage of a finished shot that hit, and its hit effects; false when the hit
// destroyed what it hit (a turret, an active object or a prop), which then shows no hit effects.
bool ApplyShotHit(Shot& shot);
