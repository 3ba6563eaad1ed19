// The race flyer's engine and turn sounds: they follow the movement keys of the frame, the engine
// at the volume of its sound definition, fading out without a key and after the finish.
#pragma once

#include "model/defs/actor_types.h"

// After the race control read the keys: the engine starts with a movement key and fades without
// one; the turn sound plays while the flyer turns.
void UpdateFlyerEngine(const ActorType& type);
// After the finish the flyer coasts out: the engine dies away and the turn sound stops.
void CoastFlyerEngine();
// The engine and turn sounds stop, the engine ready again at its full volume: a respawn starts the
// race again.
void SilenceFlyerEngine();
