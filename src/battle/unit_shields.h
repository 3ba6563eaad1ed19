// A battle unit's shield, switched on by a commander skill: its model shows in the kind's colour
// for the kind's duration (the per-frame update counts it down).
#pragma once

#include <string>

// kind "anti_energy", "anti_shock" or "anti_impact"; nothing for a destroyed unit or while a
// shield runs.
void ActivateBattleUnitShield(const std::string& unit, const std::string& kind);
