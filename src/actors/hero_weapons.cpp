/*
 * Keeps the hero's owned weapon slots and the fire-button hold in hero_values. TakeHeroWeapon also
 * equips the chosen gun into the hero actor's first slot.
 */
#include "actors/hero_weapons.h"

#include <algorithm>

#include "actors/weapon_slots.h"
#include "model/actors.h"
#include "model/data_model.h"

void GiveHeroGun(int64_t slot, const std::string& gun) { hero_values.HeroWeapons[slot].gun = gun; }

void AddHeroRounds(int64_t slot, int64_t rounds) {
  HeroWeapon& weapon = hero_values.HeroWeapons[slot];
  if (weapon.ammo_count != -1) weapon.ammo_count += rounds;
}

void TakeHeroWeapon(int64_t slot, const std::string& gun, const std::string& ammo) {
  hero_values.hero_weapon_slot = slot;
  EquipActorWeapon(actors.hero_actor_name, 0, gun, ammo);
}

void HoldHeroFire(int64_t frames) { hero_values.fire_delay = frames; }

bool RunDownHeroFireHold() {
  int64_t& delay = hero_values.fire_delay;
  // Clamped at 0: after HoldHeroFire(2), the calls return true, then false, then false again.
  delay = std::max<int64_t>(0, delay - 1);
  return delay != 0;
}
