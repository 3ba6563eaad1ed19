// The keys that hide and show the HUD and take a screenshot, whatever is open.
#pragma once

// Once a frame, after the world-control steps: "-" hides the HUD, "=" shows it, F12 takes a
// screenshot.
void UpdateHudKeys();

// Writes the window (or the whole screen) to "kestrov_scrsh_" + screen_shot_index + ".bmp" in the
// working folder and says so on the screen; the index then steps on, from 3000 back to 1. A
// screenshot that cannot be taken or saved (a headless run has no screen to read) is logged and
// neither claimed nor counted. Returns whether the file was written.
bool TakeScreenshot();
