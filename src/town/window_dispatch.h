// The town windows' screen, once a frame: the open window, the mouse pointer over it, and the
// outcome of a dialogue the player left with "yes".
#pragma once

// The 2D layer after the floating texts: the dispatch, the pointer, then the dialogue outcome.
void UpdateWindowDispatch();
