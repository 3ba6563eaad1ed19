// The turn loop of a droid battle, once a frame: the grid occupancy, the queued shots that are
// due, and the turn of the unit whose turn it is, chosen by the player or the computer and then
// executed step by step until the action, its shots and every queued shot are done.
#pragma once

void UpdateTurnLoop();
