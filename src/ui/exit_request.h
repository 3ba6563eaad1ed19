// The request to end the frame loop or to bring the dead hero back: the pause menu, the screen
// fades and the frame loop ask for it, and the frame loop takes it at the end of the pass.
#pragma once

#include "model/exit_request.h"

// The loop ends at the end of this pass.
void RequestLeave();
// The hero counts as dead at the end of the pass, unless a leave was asked for earlier in it.
void RequestRespawn();
// The pause menu's load-game row: the hero counts as dead once the left button is let go.
void RequestReleaseWait();
// The request is taken: the loop runs on.
void ClearExitRequest();
// A release wait whose left button is up turns into a respawn. Once a frame in the 2D layers of
// the scene types with a HUD; the respawn step does it for the others.
void UpdateExitRequest();
