#include "town/jeep_service.h"

#include "core/data_file.h"
#include "model/data_model.h"

namespace {

// In double precision: 25 missing points at 5.3 (a single-precision price, slightly above 5.3)
// cost 133, not the 132 that a product rounded to single precision first would give.
int64_t Cost(int64_t level, float price) {
  return RoundHalfEven(static_cast<double>(100 - level) * static_cast<double>(price));
}

}  // namespace

int64_t JeepRepairCost() { return Cost(town_values.jeep_condition, town_values.jeep_repair_price); }

int64_t JeepRechargeCost() {
  return Cost(town_values.jeep_battery, town_values.jeep_recharge_price);
}

void RepairJeep() {
  TownValues& town = town_values;
  town.jeep_repair_cost = JeepRepairCost();
  town.credits -= town.jeep_repair_cost;
  town.jeep_condition = 100;
}

void RechargeJeep() {
  TownValues& town = town_values;
  town.jeep_recharge_cost = JeepRechargeCost();
  town.credits -= town.jeep_recharge_cost;
  town.jeep_battery = 100;
}

void StartNewGameJeep() {
  TownValues& town = town_values;
  town.jeep_condition = 75;
  town.jeep_battery = 50;
  town.jeep_capacity = 100;
  town.credits = 1000;
}
