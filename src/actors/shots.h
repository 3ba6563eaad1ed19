// The shots in flight: a new shot's number and record, the flight of every shot one step a frame
// with its ray test, its hit and its end, and the teardown's part.
#pragma once

#include <cstdint>

#include "model/shots.h"

// Takes the next shot number whose key no shot in flight holds (a flying shot is never
// overwritten) and adds its zero-filled record to Shots, as the current element.
Shot& NewShot(int64_t& number);
// Once a frame: every shot moves one step toward its aim point unless its ray test finds a body
// first; a finished shot leaves its hit or end effects, deals its damage and frees what it made.
// Then the casings age.
void UpdateShots();
// The teardown's part: every shot and casing is freed and forgotten, so that nothing of them acts
// on the engine numbers the next scene hands out.
void ClearShots();
