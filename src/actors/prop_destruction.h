// The end of a destructible prop: the effects, debris, sound and light of its object type's
// destruction type where it stood, and its entity removed.
#pragma once

#include <cstdint>

// Breaks the prop of the entity (its record in DestructibleProps goes). A shot's prop is removed
// at once and may explode in turn (its destruction type's act); an explosion's prop is removed
// after 8 frames and starts no explosion.
void DestroyPropByShot(int64_t entity);
void DestroyPropByExplosion(int64_t entity);
