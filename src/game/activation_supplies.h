// Hero supplies at a station: energy recharge and life repair, each up to the hero's maximum with
// the enhancement bonus.
#pragma once

#include "model/defs/act_types.h"

// Energy + 25 up to the maximum; the station's sound plays.
void RechargeHeroEnergy(const ActType& act);
// Life + 25 up to the maximum and the life bar's flash; a destroyed hero is not brought back.
void RepairHeroLife(const ActType& act);
