#include "actors/turret_update.h"

#include <algorithm>
#include <string>

#include "actors/hero_grace.h"
#include "actors/turret_damage.h"
#include "actors/turret_firing.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/turret_animations.h"
#include "model/defs/turret_types.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "services/sound_playback.h"

namespace {

constexpr float kSightStep = 3.0f;  // the sight ray starts this far from the gun toward the actor
constexpr float kBarScaleMin = 0.4f;
constexpr float kBarFrameWidth = 1.1f;
constexpr float kBarFrameHeight = 4.5f;
constexpr int64_t kFlashTurnMax = 180;

Vec3 Position(int64_t entity) { return {EntityX(entity), EntityY(entity), EntityZ(entity)}; }

// The model entity of the first actor, in map order, that is alive, within sight range, of
// another faction and the first body the sight ray from the gun meets; 0 for none.
int64_t FindTarget(const Turret& t, const TurretType& type) {
  const float range = type.view_dist * world_values.world_scale;
  const Vec3 gun = Position(t.gun_entity);
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); const Actor* a = all.Next();) {
    if (!(a->life > 0.0f) || Distance3D(a->x, a->y, a->z, t.x, t.y, t.z) > range ||
        IsHeroInGrace(*a))
      continue;
    Vec3 q = gun;
    MoveToward3D(q[0], q[1], q[2], a->x, a->y, a->z, kSightStep);
    // The ray passes through the turret's own base and head, which the step from the gun point
    // does not clear when the actor stands behind or beside it.
    if (RayCollideExcept(q[0], q[1], q[2], a->x, a->y, a->z, t.base_entity, t.head_entity) ==
            a->phys_entity &&
        a->faction != t.faction)
      return a->model_entity;
  }
  return 0;
}

// One step of a pop-up turret toward its firing position. The level test comes before the move,
// so the turret counts as deployed in the frame after its base passed the level.
void Deploy(Turret& t, const TurretType& type) {
  const Vec3 b = Position(t.base_entity);
  if (t.deploy_sound_played == 0) {
    PlayNamedSound3D(type.fire_pos_mv_sound, b[0], b[1], b[2], 0);
    t.deploy_sound_played = 1;
  }
  const float level = t.home_y + t.fire_pos[1];
  if (type.orientation == "up" && b[1] >= level) t.deployed = 1;
  if (type.orientation == "down" && b[1] <= level) t.deployed = 1;
  if (t.deployed == 1) return;
  Vec3 moved = b;
  MoveToward3D(moved[0], moved[1], moved[2], b[0] + t.fire_pos[0], b[1] + t.fire_pos[1],
               b[2] + t.fire_pos[2], t.fire_pos[3]);
  MoveEntity2(t.base_entity, moved[0], moved[1], moved[2], kSpaceWorld);
  MoveEntity2(t.box_entity, 0, moved[1] - b[1], 0, kSpaceOffset);
  t.x = moved[0];
  t.y = moved[1];
  t.z = moved[2];
}

void CycleReloadAndFlash(Turret& t) {
  if (--t.reload < 0) t.reload = weapon_types.GunTypes.Read(t.gun).delay;
  const bool flash = t.flash_entity != 0 && IsEntity(t.flash_entity);
  if (t.flash_time >= 1) {
    --t.flash_time;
    if (flash) {
      RotateMaterial(t.flash_material, static_cast<float>(rand_upto(kFlashTurnMax)), 0);
      HideEntity(t.flash_entity, 0);
    }
  }
  if (t.flash_time == 0 && flash) HideEntity(t.flash_entity, 1);
}

void PivotLookAt(const Turret& t, const Vec3& target) {
  RotateEntity(t.pivot_entity, 0, 0, 0);
  EntityLookAt(t.pivot_entity, target[0], target[1], target[2]);
}

// The box turns about the vertical only; the head takes the pivot's pitch and roll (mirrored for
// a hanging turret) and the box's yaw.
void Aim(const Turret& t, const TurretType& type, const Vec3& target) {
  EntityLookAt(t.box_entity, target[0], EntityY(t.box_entity), target[2]);
  PivotLookAt(t, target);
  float pitch = EntityPitch(t.pivot_entity);
  const float yaw = EntityYaw(t.box_entity);
  float roll = EntityRoll(t.pivot_entity);
  if (type.orientation == "down") {
    pitch = -pitch;
    roll = -roll;
  }
  RotateEntity(t.head_entity, pitch, yaw, roll);
}

// The "rotate" steps of the head in attack. The step's mode flag 1 sets the turn outright, 0 adds
// it to the current one; any other flag keeps the mode of the previous rotate step of this update.
void Animate(const Turret& t, const TurretType& type, const Vec3& target, int64_t& mode) {
  TurretAnimation* animation = turret_animations.TurretAnimations.Find(type.animation);
  if (!animation) return;
  for (animation->parts.Reset(); const TurretPartMove* step = animation->parts.Next();) {
    if (step->object != "top" || step->condition != "attack") continue;
    PivotLookAt(t, target);
    if (step->move != "rotate") continue;
    if (step->move_values[3] == 1.0f) mode = kSpaceWorld;
    if (step->move_values[3] == 0.0f) mode = kSpaceOffset;
    RotateEntity2(t.head_entity, step->move_values[0], step->move_values[1], step->move_values[2],
                  mode);
  }
}

void Fire(const std::string& key, const Turret& t, const Vec3& target) {
  const float reach =
      static_cast<float>(weapon_types.GunTypes.Read(t.gun).max_dist) * world_values.world_scale;
  if (!(Distance3D(target[0], target[1], target[2], t.x, t.y, t.z) < reach)) return;
  if (weapon_types.AmmoTypes.Read(t.ammo).type == "grenade")
    ThrowTurretGrenade(key);
  else
    FireTurretShot(key);
}

// Shown while the hero is near (not on the hard level) and the turret stands in firing position;
// the closer the hero, the smaller, down to 0.4. A turret that has not deployed keeps its bars
// hidden, and a turret without bars has nothing to size.
void SizeHealthBars(const Turret& t, const TurretType& type) {
  if (t.lifebar_fill == 0 && t.lifebar_frame == 0) return;
  const WorldValues& w = world_values;
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  const float d = Distance3D(t.x, t.y, t.z, hero.x, hero.y, hero.z);
  int64_t hide = 1;
  float s = 1.0f;
  if (!(d > w.world_scale_copy) && engine_config.gm_lvl_hard != "hard" && t.deployed == 1) {
    hide = 0;
    s = std::max(d / w.world_scale_copy, kBarScaleMin);
  }
  const float full = static_cast<float>(type.maxlife) * game_start.life_rate;
  // A type whose full life is 0 would divide by zero: its bar shows full.
  const float part = full > 0.0f ? t.life / full : 1.0f;
  HideBillboardGroup(t.lifebar_fill, hide);
  HideBillboardGroup(t.lifebar_frame, hide);
  ResizeBillboard(0, t.lifebar_fill, w.flash_billboard_size * part * s,
                  w.flash_billboard_height * s);
  ResizeBillboard(0, t.lifebar_frame, w.flash_billboard_size * kBarFrameWidth * s,
                  w.flash_billboard_height * kBarFrameHeight * s);
}

void UpdateLiveTurret(const std::string& key, Turret& t, const TurretType& type, int64_t& mode) {
  MoveEntity2(t.head_entity, EntityX2(t.pivot_entity, kSpaceWorld),
              EntityY2(t.pivot_entity, kSpaceWorld), EntityZ2(t.pivot_entity, kSpaceWorld),
              kSpaceWorld);
  t.target_entity = FindTarget(t, type);
  if (t.fire_pos[3] != 0.0f && t.target_entity >= 1 && t.deployed == 0) Deploy(t, type);
  if (t.gun_entity >= 1) CycleReloadAndFlash(t);
  const bool engaging = t.target_entity >= 1 && t.deployed == 1;
  if (engaging) {
    const Vec3 target = Position(t.target_entity);
    if (type.animation.empty())
      Aim(t, type, target);
    else
      Animate(t, type, target, mode);
    Fire(key, t, target);
  }
  SizeHealthBars(t, type);
}

}  // namespace

void UpdateTurrets() {
  int64_t mode = kSpaceWorld;
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); Turret* t = all.Next();) {
    const std::string key = all.CurrentKey();
    const TurretType& type = turret_types.TurretTypes.Read(t->turret_type);
    if (t->life >= 1.0f) {
      UpdateLiveTurret(key, *t, type, mode);
    } else if (t->respawn_countdown >= 1 && --t->respawn_countdown == 0) {
      RestoreTurret(key);
    }
  }
}
