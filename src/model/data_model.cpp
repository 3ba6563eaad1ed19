/*
 * Builds the hero's built-in weapon-slot and number-key tables; CreateDataModel overwrites the
 * copies in hero_values with fresh ones.
 */
#include "model/data_model.h"

FixedArray<HeroWeapon> BuiltInHeroWeapons() {
  FixedArray<HeroWeapon> weapons(10);
  // Slot 1 starts owned with unlimited ammo (-1); slots 2 to 4 have no gun yet, and slots 0 and 5
  // to 9 are not filled here.
  weapons[1] = {"Techo laser", "Laser charge", -1};
  weapons[2] = {"", "Bullet standart", 0};
  weapons[3] = {"", "Laser battery", 0};
  weapons[4] = {"", "Rocket explo", 0};
  return weapons;
}

Map<NumberKeyAction> BuiltInNumberKeyActions() {
  Map<NumberKeyAction> actions;
  // Keys 1 to 4 pick the same ammo as weapon slots 1 to 4.
  actions.FindOrAdd("1") = {"set_weapon", "Techo laser", "Laser charge"};
  actions.FindOrAdd("2") = {"set_weapon", "Machinegun", "Bullet standart"};
  actions.FindOrAdd("3") = {"set_weapon", "Combat laser", "Laser battery"};
  actions.FindOrAdd("4") = {"set_weapon", "Rocket launcher", "Rocket explo"};
  actions.FindOrAdd("0") = {"repair", "", ""};
  actions.FindOrAdd("9") = {"shield", "", ""};
  actions.FindOrAdd("8") = {"battery", "", ""};
  return actions;
}

void CreateDataModel() {
  hero_values.HeroWeapons = BuiltInHeroWeapons();
  hero_values.NumberKeyActions = BuiltInNumberKeyActions();
}
