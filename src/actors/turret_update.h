// The turrets' per-frame step: a live turret keeps its head on its pivot, picks the first hostile
// actor it can see, rises into firing position if it pops up, cycles its reload and flash, aims,
// fires within reach and sizes its health bars; a destroyed one counts down to its return.
#pragma once

// Once a frame, at the end of the actors' step.
void UpdateTurrets();
