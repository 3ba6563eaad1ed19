// The procedures of the turrets that combat calls before the turrets themselves land: each keeps
// its name and arguments, and does as little as it can yet.
#pragma once

#include <cstdint>
#include <string>

// Takes the amount off the named turret's life; below 1 the turret is down with life 0.
void DamageTurret(const std::string& name, float amount, const std::string& damage_type,
                  int8_t critical);
// The turrets' per-frame step, which the actors' step ends with, until the turrets land: it keeps
// its name and does nothing yet.
void UpdateTurrets();
