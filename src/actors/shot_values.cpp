/*
 * Derives a shot's launch values from its gun, its ammunition and any bonus. The aim's heading and
 * pitch each take a random spread that grows as accuracy falls, and the aim point is placed from
 * them. The critical roll may then multiply the damage.
 */
#include "actors/shot_values.h"

#include <cmath>

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/engine_config.h"
#include "platform/system.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

float Rounded(float v) { return static_cast<float>(RoundHalfEven(v)); }

}  // namespace

bool IsGunName(const std::string& gun) { return !gun.empty() && gun != "none"; }

void WholeAnglesToward(const Vec3& from, const Vec3& to, float& heading, float& pitch) {
  const float tx = Rounded(to[0]), ty = Rounded(to[1]), tz = Rounded(to[2]);
  const float x = Rounded(from[0]), y = Rounded(from[1]), z = Rounded(from[2]);
  const float d = Rounded(std::sqrt((tx - x) * (tx - x) + (tz - z) * (tz - z)));
  // From (0,0,0), a target at (10,0,0) gives heading 90 and one at (0,0,-10) gives 0.
  heading = Rounded(std::atan2(tx - x, z - tz) * kRadToDeg);
  pitch = Rounded(std::atan2(ty - y, d) * kRadToDeg);
}

float AimBeyondReach(const GunType& gun) {
  // An integer reach loses the fraction of its 5 %: a reach of 250 gives 250 + 2*5 = 260, not
  // 262.5.
  return static_cast<float>(gun.max_dist + gun.max_dist / 100 * 5);
}

ShotLaunch GunShotValues(const std::string& gun_name, const std::string& ammo_name, ShotAim& aim,
                         const GunBonus& bonus) {
  const GunType& gun = weapon_types.GunTypes.Read(gun_name);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(ammo_name);
  ShotLaunch shot{};
  shot.gun = gun_name;
  shot.ammo = ammo_name;

  const int64_t accuracy = gun.accuracy + bonus.accuracy;
  // Accuracy 100 gives no spread; with a shift of 0.1, accuracy 80 gives a spread of 2 degrees.
  const float spread =
      std::fabs(engine_config.actor_accur_max_shift * static_cast<float>(100 - accuracy));
  aim.heading += RollSignedFloat(spread);
  aim.pitch += RollSignedFloat(spread);
  shot.aim = aim.from;
  MoveByAngle3D(shot.aim[0], shot.aim[1], shot.aim[2], aim.heading, aim.pitch, aim.distance);

  shot.speed = gun.speed + ammo.add_speed;
  shot.range = static_cast<float>(gun.max_dist);
  shot.damage = gun.damage + ammo.add_damage + bonus.damage;
  if (gun.crit_chance + bonus.crit_chance >= rand_upto(100)) {
    // The critical factor is the rate plus a random part up to the maximum added value.
    shot.damage *= RollFloat(engine_config.max_crit_dmg_add) + engine_config.max_crit_dmg_rate;
    shot.critical = 1;
  }
  return shot;
}
