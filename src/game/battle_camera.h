// The battle scenes' free camera: it flies on the keys and the screen edges at the hero's speed,
// level within the pitch limit, and the Alt keys are read for the battle's own keys.
#pragma once

// Once per frame behind the world-control gate, after the mouse look.
void UpdateBattleCamera();
