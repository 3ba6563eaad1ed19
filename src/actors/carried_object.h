// The object the hero's gravity catcher carries: taken when the player catches it, held at the
// carry point while the energy lasts and dropped with a push when it runs out, or thrown or let go
// by the player. Either way the gun waits half again its delay.
#pragma once

#include <cstdint>

#include "model/actors.h"

// Once a frame from the actors' step: the carried object follows the carry point and takes
// energy; without energy it is dropped (carry_object_release_imp, "gravi_catcher_throw").
void CarryHeroObject(Actor& hero);

// The hero's catcher takes the entity: it is carried from now on, shown translucent in the carry
// material (a copy of its own, which is kept for the release).
void CatchHeroObject(int64_t entity);
// The player throws the hero's carried object or lets it go: it is pushed along the carry point's
// direction from the body by the impulse factor and shown in its own material again.
void ThrowCarriedObject(float impulse);
