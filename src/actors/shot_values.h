// What a gun and its ammunition give every shot they fire: the aim with the gun's spread, the
// speed, the reach, and the damage with its critical roll. Actors, turrets and combat droids all
// launch their shots through it.
#pragma once

#include <cstdint>
#include <string>

#include "actors/shots.h"
#include "core/vec3.h"
#include "model/defs/weapon_types.h"

// Where a shot is aimed before the gun's spread: from the point, at the heading and pitch
// (degrees), the distance away.
struct ShotAim {
  Vec3 from;
  float heading;
  float pitch;
  float distance;
};

// What the hero's bought enhancements add to its guns; nobody else has any.
struct GunBonus {
  int64_t accuracy;  // percent
  float damage;
  int64_t crit_chance;  // percent
};

// A weapon slot holds a gun when it names one other than "none".
bool IsGunName(const std::string& gun);

// The heading and pitch from one point toward another, in whole degrees, taken between the
// points' whole-number positions.
void WholeAnglesToward(const Vec3& from, const Vec3& to, float& heading, float& pitch);

// Actors and turrets aim 5 % beyond the gun's reach, in whole numbers as the reach is one.
float AimBeyondReach(const GunType& gun);

// The launch values the gun and the ammunition give: their names, the aim point, the speed, the
// range (the gun's reach) and the damage, multiplied by the critical factor when the critical
// roll comes up. The aim's heading and pitch take the spread and are left as the shot flies. The
// draws of the random source come in this order: the heading's spread, the pitch's, the critical
// roll and, for a critical, its factor. The shooter fills in the rest of the launch.
ShotLaunch GunShotValues(const std::string& gun, const std::string& ammo, ShotAim& aim,
                         const GunBonus& bonus = {});
