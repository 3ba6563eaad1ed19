// The townspeople's routines: one standing at its place plays its animation with pauses, one
// walking goes round its path, turning toward each next point, following the ground, and now and
// then stops at a point for a special animation.
#pragma once

#include <cstdint>
#include <string>

// One step of every townsperson's routine, in the order of Npcs.
void UpdateTownspeopleWalk();
// Turns the townsperson one step toward its target heading; 1 once it is reached, else 0.
int64_t TurnNpcStep(const std::string& name);
