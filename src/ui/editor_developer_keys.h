// The developer keys, in every frame whatever is open: Tab opens and closes the editor's object
// menu, B cycles the physics debug drawing, P plays the test camera clip.
#pragma once

void UpdateDeveloperKeys();
