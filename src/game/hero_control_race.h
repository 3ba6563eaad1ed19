// The race flyer: W and S drive it, A and D turn and strafe it with a bank, E and Q lift and drop
// it, R cools its guns; its movement drifts on from frame to frame. Its engine and turn sounds
// follow the keys and fade out after the finish.
#pragma once

// Once per frame in race scenes, after the battle camera; only after the start signal and while
// no arrival runs and the pause menu is closed.
void UpdateRaceControl();
