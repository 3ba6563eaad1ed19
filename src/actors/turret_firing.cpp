/*
 * Fires a turret's weapon. UpdateTurrets' Fire calls ThrowTurretGrenade for "grenade" ammunition
 * and FireTurretShot otherwise. Both pass ReadyTurret first, and both set flash_time from the
 * ammunition, which CycleReloadAndFlash counts down while the flash shows. The shot goes to
 * NewShot with the turret as shooter; the grenade becomes a physics object registered as an active
 * object, with its trails.
 */
#include "actors/turret_firing.h"

#include "actors/shot_values.h"
#include "actors/shots.h"
#include "actors/world_collisions.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/data_model.h"
#include "model/defs/object_types.h"
#include "model/defs/weapon_types.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "scene/particles.h"
#include "scene/ring_objects.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/physics_object_effects.h"

namespace {

constexpr float kGrenadeShift = 0.1f;

// The turret that may fire now: armed and reloaded.
Turret* ReadyTurret(const std::string& name) {
  Turret* t = turrets.Turrets.Find(name);
  // CycleReloadAndFlash runs first in each update, counting reload down and setting it back to the
  // gun's delay once it goes below 0; with delay 3, reload reads 3, 2, 1, 0, so a shot comes every
  // 4th engaged frame.
  if (!t || !IsGunName(t->gun) || t->reload != 0) return nullptr;
  return t;
}

Vec3 Position(int64_t entity) { return {EntityX(entity), EntityY(entity), EntityZ(entity)}; }

}  // namespace

void FireTurretShot(const std::string& name) {
  Turret* t = ReadyTurret(name);
  if (!t) return;
  const GunType& gun = weapon_types.GunTypes.Read(t->gun);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(t->ammo);
  // From the gun point toward the target, 5 % beyond the gun's reach.
  ShotAim aim{Position(t->gun_entity), 0.0f, 0.0f, AimBeyondReach(gun)};
  WholeAnglesToward(aim.from, Position(t->target_entity), aim.heading, aim.pitch);
  ShotLaunch shot = GunShotValues(t->gun, t->ammo, aim);
  shot.shooter = name;
  shot.shooter_kind = kShooterTurret;
  // The start and muzzle are set after GunShotValues, so the shot leaves from the gun entity.
  shot.start = Position(t->gun_entity);
  shot.muzzle_entity = t->gun_entity;
  shot.shell_point = t->shell_point;
  NewShot(shot);
  t->flash_time = ammo.shot_flash_showtime;
}

void ThrowTurretGrenade(const std::string& name) {
  Turret* t = ReadyTurret(name);
  if (!t) return;
  const float ws = world_values.world_scale;
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(t->ammo);
  const ObjectType& object = object_types.ObjectTypes.Read(ammo.bullet_form);
  const GunType& gun = weapon_types.GunTypes.Read(t->gun);

  const int64_t e = CreateRingObjectEntity(ammo.bullet_form);
  const Vec3 p = Position(t->gun_entity);
  MoveEntity2(e, p[0], p[1], p[2], kSpaceWorld);
  // Accuracy 80 gives 0.2, the bound of each velocity axis's random shift; accuracy 100 gives 0.
  const float sigma = static_cast<float>(100 - gun.accuracy) / 100.0f;
  const Vec3 toward = Position(t->grenade_point);
  // The velocity is the unnormalised vector to the grenade point, so that point's distance from
  // the gun, times gun.speed, sets the strength of the throw.
  const float vx = toward[0] - p[0] + RollSignedFloat(sigma);
  const float vy = toward[1] - p[1] + RollSignedFloat(sigma);
  const float vz = toward[2] - p[2] + RollSignedFloat(sigma);
  ScaleEntity2(e, object.pre_scale, object.pre_scale, object.pre_scale, kSpaceWorld);
  CreateEntityBody3(e, object.phys_type, object.phys_weight, object.phys_elast, object.phys_frict);

  const std::string grenade = NumberedObjectName("f_grenade-");
  // The entity number makes the emitter name distinct for each grenade.
  const std::string emitter_name = "gren" + std::to_string(e);
  RegisterActiveObject(grenade, e, object.action_type, ammo.bullet_form, RoundHalfEven(p[0] / ws),
                       RoundHalfEven(p[1] / ws), RoundHalfEven(p[2] / ws));
  ArmThrownGrenade(grenade, emitter_name);
  // All trails start under the one name the grenade's object follows, which keeps the last. The
  // earlier ones follow the grenade's body instead and go with it, rather than stay behind at the
  // throw point for the rest of the scene.
  int64_t previous = 0;
  for (const NameValue& entry : ammo.bullet_emitter) {
    if (previous != 0) {
      AttachEmitterToBody(e, previous, -1);
      ForgetParticleEffect(emitter_name, previous);  // the body's now, not the name's
    }
    previous = SpawnParticleEffect(emitter_name, entry.name, p[0], p[1], p[2], -1, 0);
  }
  ApplyEntityImpulse2(e, vx * gun.speed, vy * gun.speed, vz * gun.speed, 0.0f, kGrenadeShift,
                      RollSignedFloat(kGrenadeShift));
  WatchLiveGrenade(grenade, e, 0);
  t->flash_time = ammo.shot_flash_showtime;
  PlayNamedSound(ammo.shot_sound, 0);
}
