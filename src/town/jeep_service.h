// The jeep services of the town: the price of a repair to full condition and of a recharge to a
// full battery, and paying for them; and the jeep and the money a new game starts with.
#pragma once

#include <cstdint>

// (100 - condition) x repair price, rounded; the price is per missing point.
int64_t JeepRepairCost();
// (100 - battery) x recharge price, rounded.
int64_t JeepRechargeCost();
// Takes the cost from the credits (the dialogue offers the service only when they cover it) and
// brings the condition, or the battery, to 100.
void RepairJeep();
void RechargeJeep();

// A new game's jeep and money: condition 75, battery 50, capacity 100 and 1000 credits, in place
// of any the launch parameters gave.
void StartNewGameJeep();
