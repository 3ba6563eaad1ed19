// The procedures of combat that other subsystems call before combat itself lands: each keeps its
// name and arguments, and does nothing yet or only the least the others rely on.
#pragma once

#include <cstdint>

#include "model/shots.h"

// Gives the current element of shots (a shot its firing routine has just filled) its projectile,
// trails, launch effects, sound, ribbon and casing.
void CreateShotVisual(Map<Shot>& shots);
// An explosion at the world point: damage to what lies within radius world units, and a push.
void ExplodeAtPoint(float x, float y, float z, float radius, float damage);
// An explosion centred on the entity, which itself takes no part: damage and a push to what lies
// within radius world units.
void ExplodeAtEntity(int64_t entity, float radius, float damage);

// Once a frame: every shot of Shots flies one step toward its aim point and ends at the first body
// in its way, at its range or at the aim point; a battle unit it hits takes the shot's damage.
void UpdateShots();
