// The race flyer: W and S drive it, A and D turn and strafe it with a bank, E and Q lift and drop
// it, R cools its guns; its movement drifts on from frame to frame. Its engine and turn sounds
// follow the keys and fade out after the finish.
#pragma once

#include "model/actors.h"

// Once per frame in race scenes, after the battle camera; only after the start signal and while
// no arrival runs and the pause menu is closed.
void UpdateRaceControl();
// The flyer's engine and turn sounds stop, the engine ready again at its full volume: a respawn
// starts the race again.
void SilenceFlyerEngine(Actor& hero);
