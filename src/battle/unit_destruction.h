// The destruction of a battle unit whose life fell below 1: its models leave the field, its cell
// is freed, it leaves the turn order, and its type's destruction effects play where it stood. The
// record stays in BattleUnits with life 0.
#pragma once

#include <string>

void DestroyBattleUnit(const std::string& unit);
