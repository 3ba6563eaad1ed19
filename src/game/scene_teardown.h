// The end of a scene before the next one is built: every engine object the scene made is freed,
// by the number ranges its counters and pools handed out, the records that name them are cleared,
// and the per-scene values start again.
#pragma once

// Frees and clears everything of the previous scene; at the first load of a run nothing is there.
void TearDownScene();
// The values a new scene starts with: the scene settings with the reserved sun light, the outdoors
// room "main_room", the race values, and no start clip waiting.
void SetNewSceneDefaults();
