// How a combat droid fires: one delayed shot per armed weapon slot is queued, and a due entry
// becomes a projectile, an ordinary shot of kind kShooterCombatDroid aimed at the target's body.
#pragma once

#include <cstdint>

#include "model/battle_shots.h"

// Queues one shot per armed slot of the shooter, 10 frames apart from slot 0 on, at its target;
// the last one queued carries the camera flag.
void QueueBattleUnitShots(int64_t shooter, int8_t camera);
// Makes the shot of the entry and returns its shot number. An entry whose shooter or target is
// destroyed by now (life below 1) makes no shot and gives 0: it would fly from or at the place
// where destroyed units are parked.
int64_t FireBattleUnitShot(const PendingShot& pending);
