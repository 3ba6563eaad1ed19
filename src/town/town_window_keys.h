// The town window keys: F1 the jeep panel, F2 the inventory, F3 the diary, each opening its window
// (in place of any other) or closing it when it is open, and the number keys 1 to 5 answering a
// dialogue while a window is open.
#pragma once

// Once per frame, first of the player's control; in town scenes only, and not during an arrival or
// while the pause menu is open.
void UpdateTownWindowKeys();

// A number key answers in the frame it was released only: the keys leave the answer alone while no
// window is open, so the frame forgets it once the window has seen it, and the next dialogue does
// not take the last one's answer.
void ForgetDialogAnswer();
