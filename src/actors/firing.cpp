#include "actors/firing.h"

#include <algorithm>

#include "actors/enhancements.h"
#include "actors/shot_values.h"
#include "actors/shots.h"
#include "core/data_file.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"
#include "platform/engine.h"

namespace {

constexpr float kNoShotHeat = 90.0f;
constexpr float kMaxHeat = 100.0f;

// The hero fires only with ammunition left in its current weapon; a count of -1 never runs out.
bool TakeHeroAmmunition() {
  HeroValues& h = hero_values;
  HeroWeapon& weapon = h.HeroWeapons[h.hero_weapon_slot];
  if (weapon.ammo_count == -1) return true;
  if (weapon.ammo_count < 1) return false;
  --weapon.ammo_count;
  return true;
}

// Along the actor's heading and pitch, or at its target; from the actor, 5 % beyond the gun's
// reach.
ShotAim AimOf(const Actor& actor, const GunType& gun, int8_t aim_at_target) {
  ShotAim aim{{actor.x, actor.y, actor.z}, -actor.rot_y, actor.rot_x, AimBeyondReach(gun)};
  if (aim_at_target == 1) {
    const int64_t t = actor.target_entity;
    WholeAnglesToward(aim.from, {EntityX(t), EntityY(t), EntityZ(t)}, aim.heading, aim.pitch);
  }
  return aim;
}

// The bought enhancements of the hero's guns, read in the order the shot uses them.
GunBonus HeroGunBonus() {
  GunBonus bonus{};
  bonus.accuracy = RoundHalfEven(EnhancementBonus("add_accuracy"));
  bonus.damage = EnhancementBonus("add_damage");
  bonus.crit_chance = RoundHalfEven(EnhancementBonus("crit_dmg_chance"));
  return bonus;
}

void FireSlot(const std::string& name, Actor& actor, ActorWeaponSlot& slot, bool hero,
              int8_t aim_at_target) {
  const GunType& gun = weapon_types.GunTypes.Read(slot.gun);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(slot.ammo);
  ShotAim aim = AimOf(actor, gun, aim_at_target);
  ShotLaunch shot = GunShotValues(slot.gun, slot.ammo, aim, hero ? HeroGunBonus() : GunBonus{});
  // The shot rises with the aim's pitch in a town, a little everywhere else.
  shot.aim[1] += world_values.scene_type == kSceneTown ? aim.pitch * 2.2f + 5.0f : 2.0f;
  shot.shooter_kind = kShooterActor;
  shot.shooter = name;
  shot.start = {EntityX(slot.gun_entity), EntityY(slot.gun_entity), EntityZ(slot.gun_entity)};
  shot.muzzle_entity = slot.gun_entity;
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
    if (!IsGunName(slot.gun) || slot.reload > 0 || !(slot.heat < kNoShotHeat)) continue;
    if (hero && !TakeHeroAmmunition()) continue;
    FireSlot(name, *actor, slot, hero, aim_at_target);
  }
}
