/*
 * Works out the figures the status displays show for a unit: a buff's value by kind, attack and
 * defence each raised by their buff as a percentage, and the colour marking a buffed figure.
 */
#include "ui/battle_status.h"

#include "core/colour.h"
#include "core/random_geometry.h"
#include "model/defs/weapon_types.h"

float UnitBuffValue(const BattleUnit& u, const std::string& kind) {
  return u.buffs.Read(kind).value;
}

float UnitAttack(const BattleUnit& u) {
  const float base = weapon_types.GunTypes.Read(u.weapons[0].gun).damage +
                     weapon_types.AmmoTypes.Read(u.ammo).add_damage;
  return base + CalcPercentOf(UnitBuffValue(u, "attack"), base);
}

float UnitDefence(const BattleUnit& u) {
  return u.defence + CalcPercentOf(UnitBuffValue(u, "shield"), u.defence);
}

int64_t BuffColour(float buff) {
  if (buff > 0.0f) return PackColour(0, 160, 180);
  if (buff < 0.0f) return PackColour(255, 0, 0);
  return kStatusYellow;
}
