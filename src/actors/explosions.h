// Explosions: what lies within the radius is queued and hurt or pushed later in the frame, with
// the damage falling off from the centre to the radius; the hero alone is hurt, pushed, thrown out
// of control and shaken at once.
#pragma once

#include <cstdint>

// An explosion centred on the entity, which takes no part in it: impulse receivers and deployed
// turrets within radius (world units) are queued, and the hero is hit.
void ExplodeAtEntity(int64_t entity, float radius, float damage);
// An explosion at the world point: impulse receivers within radius are queued; the hero is hit
// only in a town.
void ExplodeAtPoint(float x, float y, float z, float radius, float damage);
// Once a frame after the shots: every queued hit is applied once and the queue emptied. Active
// objects and props lose the full damage, turrets the damage by the falloff; what is not destroyed
// is pushed away from the centre.
void UpdateExplosions();
// The teardown's part: queued hits of the old scene are dropped.
void ClearPendingHits();
