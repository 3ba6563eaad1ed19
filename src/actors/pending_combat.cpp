#include "actors/pending_combat.h"

#include "actors/firing.h"

// Until firing, shot visuals and explosions land a battle shot flies unseen, a wreck's blast hurts
// nothing and the hero's trigger fires nothing.

void CreateShotVisual(Map<Shot>&) {}
void ExplodeAtPoint(float, float, float, float, float) {}
void FireActorWeapons(const std::string&, int8_t) {}
