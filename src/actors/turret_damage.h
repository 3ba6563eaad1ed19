// Turret damage, destruction and restoring: hits take life off a turret; below 1 life it turns into
// its wreck with explosions, smoke, debris, loot and a countdown, after which it comes back whole
// at its home position.
#pragma once

#include <cstdint>
#include <string>

// Takes the amount off the named turret's life; below 1 the turret is destroyed with life 0. With
// show_damage_turret 1 the amount floats above it (orange for a critical hit). The damage type is
// not used.
void DamageTurret(const std::string& name, float amount, const std::string& damage_type,
                  int8_t critical);
// Turns the turret into its wreck and starts the countdown to its return.
void DestroyTurret(const std::string& name);
// Puts the turret back at its home position with full life, its live parts shown again.
void RestoreTurret(const std::string& name);
