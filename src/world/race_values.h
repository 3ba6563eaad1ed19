// The race of a race scene: the countdown before the start, the control points the racer passes
// in order, and the laps. The scene load places the checkpoints and sets the values back.
#pragma once

#include "model/race_values.h"

// The values a new scene starts the race with; the checkpoints placed so far stay.
void ResetRaceValues();
// Enters a checkpoint object's position as the next checkpoint. More than the table holds are
// logged and left out.
void AddRaceCheckpoint(float x, float y, float z);
