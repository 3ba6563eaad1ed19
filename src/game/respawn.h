// The hero's death and respawn at the end of a pass: a dead hero in a town, a race or a dungeon
// comes back with full life through the arrival's flash at the teleport target, and in a race the
// race starts again. Where a scene type has no respawn (no hero to bring back, or a droid battle),
// the wait for the button and the death are let go instead, so that the exit request returns to
// kExitNone and Escape opens the menu again.
#pragma once

// Once a frame, the last step of the pass.
void UpdateRespawn();
