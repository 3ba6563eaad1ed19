#include "actors/firing.h"

#include <algorithm>
#include <cmath>

#include "actors/enhancements.h"
#include "actors/shots.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kNoShotHeat = 90.0f;
constexpr float kMaxHeat = 100.0f;

bool IsArmed(const ActorWeaponSlot& slot) { return !slot.gun.empty() && slot.gun != "none"; }

// The hero fires only with ammunition left in its current weapon; a count of -1 never runs out.
bool TakeHeroAmmunition() {
  HeroValues& h = hero_values;
  HeroWeapon& weapon = h.HeroWeapons[h.hero_weapon_slot];
  if (weapon.ammo_count == -1) return true;
  if (weapon.ammo_count < 1) return false;
  --weapon.ammo_count;
  return true;
}

float Rounded(float v) { return static_cast<float>(RoundHalfEven(v)); }

// Heading and pitch toward the target entity, from whole-number positions, in whole degrees.
void AngleToTarget(const Actor& actor, float& heading, float& pitch) {
  const float tx = Rounded(EntityX(actor.target_entity)),
              ty = Rounded(EntityY(actor.target_entity)),
              tz = Rounded(EntityZ(actor.target_entity));
  const float x = Rounded(actor.x), y = Rounded(actor.y), z = Rounded(actor.z);
  const float d = Rounded(std::sqrt((tx - x) * (tx - x) + (tz - z) * (tz - z)));
  heading = Rounded(std::atan2(tx - x, z - tz) * kRadToDeg);
  pitch = Rounded(std::atan2(ty - y, d) * kRadToDeg);
}

// Where the shot flies to: 5 % beyond the gun's reach from the actor, along the aim with its
// spread.
Vec3 AimPoint(const Actor& actor, const GunType& gun, bool hero, int8_t aim_at_target) {
  float heading = 0.0f, pitch = 0.0f;
  if (aim_at_target == 1) {
    AngleToTarget(actor, heading, pitch);
  } else {
    heading = -actor.rot_y;
    pitch = actor.rot_x;
  }
  int64_t accuracy = gun.accuracy;
  if (hero) accuracy += RoundHalfEven(EnhancementBonus("add_accuracy"));
  const float spread =
      std::fabs(engine_config.actor_accur_max_shift * static_cast<float>(100 - accuracy));
  heading += RollSignedFloat(spread);
  pitch += RollSignedFloat(spread);
  // Whole-number arithmetic, as the range is a whole number.
  const float distance = static_cast<float>(gun.max_dist + gun.max_dist / 100 * 5);
  Vec3 p = {actor.x, actor.y, actor.z};
  MoveByAngle3D(p[0], p[1], p[2], heading, pitch, distance);
  p[1] += world_values.scene_type == kSceneTown ? pitch * 2.2f + 5.0f : 2.0f;
  return p;
}

void FireSlot(const std::string& name, Actor& actor, ActorWeaponSlot& slot, bool hero,
              int8_t aim_at_target) {
  const GunType& gun = weapon_types.GunTypes.Read(slot.gun);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(slot.ammo);
  ShotLaunch shot{};
  shot.shooter_kind = "actor";
  shot.shooter = name;
  shot.ammo = slot.ammo;
  shot.gun = slot.gun;
  shot.start = {EntityX(slot.gun_entity), EntityY(slot.gun_entity), EntityZ(slot.gun_entity)};
  shot.aim = AimPoint(actor, gun, hero, aim_at_target);
  shot.range = static_cast<float>(gun.max_dist);
  shot.muzzle_entity = slot.gun_entity;

  shot.damage = gun.damage + ammo.add_damage + (hero ? EnhancementBonus("add_damage") : 0.0f);
  const int64_t chance =
      gun.crit_chance + (hero ? RoundHalfEven(EnhancementBonus("crit_dmg_chance")) : 0);
  if (chance >= rand_upto(100)) {
    shot.damage *= RollFloat(engine_config.max_crit_dmg_add) + engine_config.max_crit_dmg_rate;
    shot.critical = 1;
  }
  shot.speed = gun.speed + ammo.add_speed;
  shot.shell_point = slot.shell_point;
  NewShot(shot);

  slot.heat = std::min(slot.heat + gun.temp_rise, kMaxHeat);
  slot.flash_time = ammo.shot_flash_showtime;
  slot.reload = gun.delay;
  if (hero) {
    const float delay = static_cast<float>(gun.delay);
    slot.reload = RoundHalfEven(delay - EnhancementBonus("fire_rate") * delay / 100.0f);
  }
}

}  // namespace

void FireActorWeapons(const std::string& name, int8_t aim_at_target) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor || !(actor->life > 0.0f)) return;
  const bool hero = name == actors.hero_actor_name;
  for (ActorWeaponSlot& slot : actor->weapons) {
    if (!IsArmed(slot) || slot.reload > 0 || !(slot.heat < kNoShotHeat)) continue;
    if (hero && !TakeHeroAmmunition()) continue;
    FireSlot(name, *actor, slot, hero, aim_at_target);
  }
}
