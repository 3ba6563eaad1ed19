// Puts every global value of the program back to its start value: the start of a run, and the
// start of every test. Every state struct of the model (and the base's own) is reset here.
#pragma once

void ResetGameState();
