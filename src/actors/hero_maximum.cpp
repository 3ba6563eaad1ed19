#include "actors/hero_maximum.h"

#include "core/data_file.h"
#include "ui/enhancement_screen.h"

namespace {

float RaisedMaximum(int64_t type_maximum, const char* property) {
  return static_cast<float>(type_maximum + RoundHalfEven(EnhancementBonus(property)));
}

}  // namespace

float HeroLifeMaximum(const ActorType& type) { return RaisedMaximum(type.life_max, "max_health"); }

float HeroEnergyMaximum(const ActorType& type) {
  return RaisedMaximum(type.energy_max, "max_energy");
}
