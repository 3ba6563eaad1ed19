#include "actors/pending_combat.h"

#include "model/actors.h"
#include "model/scene_settings.h"

// Until shot visuals and explosions land a battle shot flies unseen and a blast hurts nothing;
// until defences and death land an actor loses the amount as it is, at least 0.1, down to 0.

void CreateShotVisual(Map<Shot>&) {}
void ExplodeAtPoint(float, float, float, float, float) {}
void ExplodeAtEntity(int64_t, float, float) {}

void DamageActor(const std::string& name, float amount, const std::string&) {
  Actor* actor = actors.Actors.Find(name);
  if (scene_settings.arrival_kind >= 0 || !actor || !(actor->life > 0.0f)) return;
  actor->life -= amount < 0.1f ? 0.1f : amount;
  if (actor->life < 0.0f) actor->life = 0.0f;
}
