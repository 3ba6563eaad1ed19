#include "game/pending_updaters.h"

// Filled by their subsystems: until then each does nothing at its place in the frame.

void UpdateObjectActivation() {}
