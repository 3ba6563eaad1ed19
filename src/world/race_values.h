// The race of a race scene: the countdown before the start, the control points the racer passes
// in order, the laps and the race time. The scene load places the checkpoints and sets the values
// back; a respawn starts the race again.
#pragma once

#include <cstdint>

#include "model/race_values.h"

// The values a new scene starts the race with; the checkpoints placed so far stay.
void ResetRaceValues();
// After a respawn in a race scene: the countdown comes again after its delay, no checkpoint is
// passed, and the laps and the race time start from 0.
void RestartRaceAfterRespawn();
// Enters a checkpoint object's position as the next checkpoint. More than the table holds are
// logged and left out.
void AddRaceCheckpoint(float x, float y, float z);
// The racer at the next checkpoint: it counts as passed, and passing the first one after the last
// completes a lap; past the scene's number of laps the race is finished.
bool PassNextRaceCheckpoint();
// Once a frame by the race display: the delay before the countdown, then one number less every
// race_countdown_step + 1 frames. True when the countdown went down this frame.
bool AdvanceRaceCountdown();
// Adds the time since the last call to the race time while the race runs (after the start signal,
// until it is finished).
void AdvanceRaceClock(int64_t now_ms);
