// The open town window each frame, the mouse pointer over it, and the outcome of a dialogue the
// player left with "yes": a jeep repair or recharge is paid, a quest is accepted or handed in.
#pragma once

// The 2D layer after the floating texts: the dispatch, the pointer, then the dialogue outcome.
void UpdateWindowDispatch();
