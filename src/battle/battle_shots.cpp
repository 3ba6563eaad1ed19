#include "battle/battle_shots.h"

#include <cmath>
#include <string>

#include "actors/shots.h"
#include "battle/battle_units.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

bool IsArmed(const std::string& gun) { return !gun.empty() && gun != "none"; }

// The parts that play a motion when a shot leaves start it.
void StartShotMotions(BattleUnit& u) {
  u.action = kActionMakeShot;
  for (u.parts.Reset(); DroidPart* part = u.parts.Next();) {
    const std::string* kind = part->moving_keys.Find(kActionMakeShot);
    if (!kind) continue;
    part->move_frames = part->move_duration;
    part->move_dir = 1;
    part->moving = 1;
    part->move_kind = *kind;
  }
}

}  // namespace

void QueueBattleUnitShots(int64_t shooter, int8_t camera) {
  const BattleUnit* u = FindBattleUnit(shooter);
  if (!u) return;
  List<PendingShot>& queue = battle_shots.PendingShots;
  PendingShot* last = nullptr;
  for (int64_t slot = 0; slot < 3; ++slot) {
    if (!IsArmed(u->weapons[static_cast<size_t>(slot)].gun)) continue;
    last = &queue.Append();
    *last = {shooter, slot, 10 * slot, u->target, 0};
  }
  if (last) last->camera = camera;
}

int64_t FireBattleUnitShot(const PendingShot& pending) {
  KeepCurrentBattleUnit keep;
  const BattleUnit* target = FindBattleUnit(pending.target);
  BattleUnit* u = FindBattleUnit(pending.shooter);
  if (!target || !u || target->life < 1.0f || u->life < 1.0f) return 0;
  if (pending.slot < 0 || pending.slot > 2) return 0;
  const float tx = EntityX(target->base_entity), ty = target->height / 2.0f,
              tz = EntityZ(target->base_entity);

  const BattleUnitWeapon& weapon = u->weapons[static_cast<size_t>(pending.slot)];
  const GunType& gun = weapon_types.GunTypes.Read(weapon.gun);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(u->ammo);
  StartShotMotions(*u);

  const float sx = EntityX(weapon.gun_point), sy = EntityY(weapon.gun_point),
              sz = EntityZ(weapon.gun_point);
  const float reach =
      static_cast<float>(gun.max_dist) * world_values.world_scale * battle_values.battle_cell_size;
  // The aim point lies 5 % beyond the shot's reach.
  const float aim_distance = static_cast<float>(gun.max_dist) * 1.05f * world_values.world_scale *
                             battle_values.battle_cell_size;
  const float heading = static_cast<float>(RoundHalfEven(CalcAngleToPoint(
      RoundHalfEven(sz), RoundHalfEven(sx), RoundHalfEven(tz), RoundHalfEven(tx), 0)));
  const float elevation = static_cast<float>(RoundHalfEven(
      CalcAngleToPoint(RoundHalfEven(aim_distance), RoundHalfEven(ty), 0, RoundHalfEven(sy), 0)));
  const float spread =
      std::fabs(engine_config.actor_accur_max_shift * static_cast<float>(100 - gun.accuracy));
  const float aim_heading = -heading + RollSignedFloat(spread);
  const float aim_elevation = elevation + RollSignedFloat(spread);

  ShotLaunch shot{};
  shot.start = {sx, sy, sz};
  shot.aim = shot.start;
  MoveByAngle3D(shot.aim[0], shot.aim[1], shot.aim[2], aim_heading, aim_elevation, aim_distance);
  shot.shooter = std::to_string(u->unit_number);
  shot.shooter_kind = "comb_droid";
  shot.ammo = u->ammo;
  shot.gun = weapon.gun;
  shot.speed = gun.speed + ammo.add_speed;
  shot.range = reach;
  shot.damage = gun.damage + ammo.add_damage;
  if (rand_upto(100) <= gun.crit_chance) {
    shot.damage *= RollFloat(engine_config.max_crit_dmg_add) + engine_config.max_crit_dmg_rate;
    shot.critical = 1;
  }
  shot.shell_point = u->shell_point;
  return NewShot(shot);
}
