// The reader of the weapon definitions, data\gun_ammo.dat.
#pragma once

#include "model/defs/weapon_types.h"

inline constexpr const char* kWeaponTypesFile = "data\\gun_ammo.dat";

void LoadWeaponTypes();
