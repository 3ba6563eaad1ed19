// One step of one actor: its collision body moves, and its model, legs, lights, camera, gun points
// and muzzle flashes follow; its guns cool, its life and energy come back, its shield runs down,
// its bars are sized, and an actor other than the hero decides what to fight.
#pragma once

#include <cstdint>
#include <string>

// The ways UpdateActor takes its position.
inline constexpr int64_t kActorMoveBy = 0;  // x, y, z move the collision body
inline constexpr int64_t kActorMoveTo = 1;  // x, y, z are where it goes, world units
// x, y, z are where it walks to, world units: walls on the way stop it short.
inline constexpr int64_t kActorWalkTo = 2;

// The angles are absolute degrees; all three 0 leave the rotation as it is. A missing actor, and
// a dead one other than the hero, is left alone.
void UpdateActor(const std::string& name, float x, float y, float z, float rot_x, float rot_y,
                 float rot_z, int64_t mode);
// Turns the actor's model and collision body to the angles (absolute degrees) as UpdateActor does,
// also when all three are 0: a view reset to a yaw of 0 turns the picture back too.
void TurnActor(const std::string& name, float rot_x, float rot_y, float rot_z);
