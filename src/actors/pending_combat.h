// The procedures of combat that other subsystems call before combat itself lands: each keeps its
// name and arguments, and does as little as it can yet.
#pragma once

#include <cstdint>
#include <string>

#include "model/shots.h"

// Gives the current element of shots (a shot its firing routine has just filled) its projectile,
// trails, launch effects, sound, ribbon and casing.
void CreateShotVisual(Map<Shot>& shots);
// An explosion at the world point: damage to what lies within radius world units, and a push.
void ExplodeAtPoint(float x, float y, float z, float radius, float damage);
// The same centred on the entity, which itself takes no part.
void ExplodeAtEntity(int64_t entity, float radius, float damage);
// Takes the amount of the damage type off the named actor's life.
void DamageActor(const std::string& name, float amount, const std::string& damage_type);
