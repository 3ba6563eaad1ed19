// The droid-battle status displays drawn by the command panel: the tooltip of the unit under the
// pointer, the centre panel with the acting unit's figures and the coming turn order, the unit
// columns of both sides, and the result window. Also the figures they show for a unit.
#pragma once

#include <cstdint>
#include <string>

#include "model/battle_units.h"

void DrawUnitTooltip();
void DrawCentreInfoPanel();
void DrawUnitColumns();
void DrawBattleResult();

// A battle's columns are placed by the screen width before their first use, and each droid spawned
// since gets its row at the foot of its team's column, in the order of the spawns.
void KeepUnitColumnsUpToDate();

// The value of the unit's buff of the kind ("attack", "shield", "crit_chance"); 0 without one.
float UnitBuffValue(const BattleUnit& u, const std::string& kind);
// The gun of weapon slot 0's damage with the ammunition's, raised by the attack buff.
float UnitAttack(const BattleUnit& u);
// The unit's defence raised by the shield buff.
float UnitDefence(const BattleUnit& u);
// The colour of a value a buff changes: yellow, cyan when raised, red when lowered.
int64_t BuffColour(float buff);
inline constexpr int64_t kStatusYellow = 255 + 255 * 256;
