// What a shot that hit does in a droid battle: the living unit whose body or top it hit (never
// its own shooter) loses life by the shooter's gun and ammunition, its type bonus, the target's
// armour and the shooter's own life; an electro shot stuns; a unit left below 1 life is destroyed.
#pragma once

#include <string>

#include "model/shots.h"

// For a finished shot whose hit_entity is set, in battle scenes.
void DamageBattleUnitByShot(const Shot& shot);

// Whether the unit was hit since the last call (its row on the command panel flashes once).
bool TakeUnitHitFlash(const std::string& unit);
