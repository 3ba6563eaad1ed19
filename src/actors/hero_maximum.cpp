#include "actors/hero_maximum.h"

#include "core/data_file.h"
#include "model/screen_effects.h"

namespace {

float RaisedMaximum(int64_t type_maximum, const char* property) {
  const float bonus = screen_effects.EnhancementLevels.Read(property).value;
  return static_cast<float>(type_maximum + RoundHalfEven(bonus));
}

}  // namespace

float HeroLifeMaximum(const ActorType& type) { return RaisedMaximum(type.life_max, "max_health"); }

float HeroEnergyMaximum(const ActorType& type) {
  return RaisedMaximum(type.energy_max, "max_energy");
}
