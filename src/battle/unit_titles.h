// The title over a battle unit: a billboard on its body showing the title picture, the unit's life
// (team 2) or energy (team 1) bar, or a commander's readiness, its type's name and the icons of
// its active skill effects, drawn into a texture of its own.
#pragma once

#include <string>

#include "model/battle_units.h"

// Takes the title's billboard group, texture and material numbers, draws the title with a full
// bar, and hangs the billboard over the unit's body.
void CreateBattleUnitTitle(BattleUnit& unit);
// Redraws the unit's title from its life or readiness and its effects; nothing while the title is
// hidden.
void DrawBattleUnitTitle(const std::string& unit);
// The bar's percentage: a commander's readiness of its type's max_able_resp, any other unit's
// life of life_max.
float BattleUnitTitlePercent(const BattleUnit& unit);
