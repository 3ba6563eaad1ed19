// Whether a battle unit can hit its target: a ray between the middles of the two bodies.
#pragma once

#include <cstdint>
#include <string>

// 1 when the ray from the unit to its target hits the target's body or top, or nothing; 0 when it
// hits anything else or the unit has no target. The current element of BattleUnits is kept.
int64_t CheckLineOfFire(const std::string& unit);
