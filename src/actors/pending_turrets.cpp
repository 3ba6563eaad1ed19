#include "actors/pending_turrets.h"

#include "model/turrets.h"

// Until turret damage lands a turret only loses life: no floating number, no wreck, no return.

void DamageTurret(const std::string& name, float amount, const std::string&, int8_t) {
  Turret* turret = turrets.Turrets.Find(name);
  if (!turret) return;
  turret->life -= amount;
  if (turret->life < 1.0f) turret->life = 0.0f;
}

// Until the turrets land the scene's turrets stand still.
void UpdateTurrets() {}
