// Puts every global value of the program back to its start value: the start of a run, and the
// start of every test. Each subsystem adds the reset of its state here.
#pragma once

void ResetGameState();
