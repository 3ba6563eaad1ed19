#include "actors/pending_combat.h"

// Until shot visuals and explosions land a battle shot flies unseen and a blast hurts nothing.

void CreateShotVisual(Map<Shot>&) {}
void ExplodeAtPoint(float, float, float, float, float) {}
void ExplodeAtEntity(int64_t, float, float) {}
