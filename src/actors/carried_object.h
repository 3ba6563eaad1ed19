// The object the hero's gravity catcher carries: held at the carry point while the energy lasts
// and dropped with a push when it runs out, or thrown or let go by the player. Either way the gun
// waits half again its delay.
#pragma once

#include "model/actors.h"

// Once a frame from the actors' step: the carried object follows the carry point and takes
// energy; without energy it is dropped (carry_object_release_imp, "gravi_catcher_throw").
void CarryHeroObject(Actor& hero);

// The player throws the carried object or lets it go: it is pushed along the carry point's
// direction from the body by the impulse factor and shown in its own material again.
void ThrowCarriedObject(Actor& hero, float impulse);
