// The jeep services of the town: the price of a repair to full condition and of a recharge to a
// full battery, and paying for them.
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
