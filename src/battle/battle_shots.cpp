/*
 * Turns a combat droid's attack into shots: QueueBattleUnitShots appends one PendingShot per armed
 * weapon slot, and FireBattleUnitShot later turns a due entry into a projectile through
 * GunShotValues and NewShot, starting the shooter's firing motions on the way.
 */
#include "battle/battle_shots.h"

#include <string>

#include "actors/shot_values.h"
#include "actors/shots.h"
#include "battle/battle_units.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/weapon_types.h"
#include "platform/engine.h"

namespace {

// The parts that play a motion when a shot leaves start it.
void StartShotMotions(BattleUnit& u) {
  // The frame update stops the parts' turn motions once the action is back to kActionNone.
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
  // Slot s waits 10 × s frames whatever the other slots hold: with slot 1 unarmed, slots 0 and 2
  // still fire 20 frames apart.
  for (int64_t slot = 0; slot < 3; ++slot) {
    if (!IsGunName(u->weapons[static_cast<size_t>(slot)].gun)) continue;
    last = &queue.Append();
    *last = {shooter, slot, 10 * slot, u->target, 0};
  }
  if (last) last->camera = camera;
}

int64_t FireBattleUnitShot(const PendingShot& pending) {
  // FindBattleUnit moves the map's current element; the guard puts it back for a caller iterating
  // BattleUnits.
  KeepCurrentBattleUnit keep;
  const BattleUnit* target = FindBattleUnit(pending.target);
  BattleUnit* u = FindBattleUnit(pending.shooter);
  if (!target || !u || target->life < 1.0f || u->life < 1.0f) return 0;
  if (pending.slot < 0 || pending.slot > 2) return 0;
  const float tx = EntityX(target->base_entity), ty = target->height / 2.0f,
              tz = EntityZ(target->base_entity);

  const BattleUnitWeapon& weapon = u->weapons[static_cast<size_t>(pending.slot)];
  const GunType& gun = weapon_types.GunTypes.Read(weapon.gun);
  StartShotMotions(*u);

  const float sx = EntityX(weapon.gun_point), sy = EntityY(weapon.gun_point),
              sz = EntityZ(weapon.gun_point);
  // Example: max_dist 8 at world scale 1 and a cell size of 10 gives a reach of 80 and an aim
  // distance of 84.
  const float reach =
      static_cast<float>(gun.max_dist) * world_values.world_scale * battle_values.battle_cell_size;
  // The aim point lies 5 % beyond the shot's reach.
  const float aim_distance = static_cast<float>(gun.max_dist) * 1.05f * world_values.world_scale *
                             battle_values.battle_cell_size;
  const float heading = static_cast<float>(RoundHalfEven(CalcAngleToPoint(
      RoundHalfEven(sz), RoundHalfEven(sx), RoundHalfEven(tz), RoundHalfEven(tx), 0)));
  // The elevation is the angle from the gun point's height over the aim distance to half the
  // target's height.
  const float elevation = static_cast<float>(RoundHalfEven(
      CalcAngleToPoint(RoundHalfEven(aim_distance), RoundHalfEven(ty), 0, RoundHalfEven(sy), 0)));
  ShotAim aim{{sx, sy, sz}, -heading, elevation, aim_distance};
  ShotLaunch shot = GunShotValues(weapon.gun, u->ammo, aim);
  shot.start = aim.from;
  // The unit number as text is the shooter's BattleUnits key, which HitUnit compares so that a
  // shot never hurts its own shooter.
  shot.shooter = std::to_string(u->unit_number);
  shot.shooter_kind = kShooterCombatDroid;
  shot.range = reach;
  shot.shell_point = u->shell_point;
  return NewShot(shot);
}
