#include "actors/shots.h"

#include <string>

#include "actors/shot_hits.h"
#include "actors/shot_visuals.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/defs/weapon_types.h"
#include "model/particles.h"
#include "platform/engine.h"
#include "scene/particles.h"

namespace {

constexpr int64_t kFakeExplosionFrames = 150;

void Move(Shot& s) {
  MoveToward3D(s.pos[0], s.pos[1], s.pos[2], s.aim[0], s.aim[1], s.aim[2], s.speed);
}

// The launch effects follow the muzzle while it exists. A name whose effect has ended is
// forgotten: the name may later go to another shot's effect.
void FollowMuzzle(Shot& s) {
  if (s.launch_emitters.Empty() || !IsEntity(s.muzzle_entity)) return;
  const float x = EntityX(s.muzzle_entity), y = EntityY(s.muzzle_entity),
              z = EntityZ(s.muzzle_entity);
  for (s.launch_emitters.Reset(); const std::string* name = s.launch_emitters.Next();) {
    const ParticleEffect* effect = particles.ParticleEffects.Find(*name);
    if (!effect) {
      s.launch_emitters.DeleteCurrent();
      continue;
    }
    if (IsParticleEmitter(effect->emitter))
      MoveParticleEmitter2(effect->emitter, x, y, z, kSpaceWorld);
  }
}

void Fly(Shot& s) {
  Move(s);
  s.life -= 1.0f;
  if (s.ribbon_node != 0 && IsNode(s.ribbon_node))
    MoveNode2(s.ribbon_node, s.pos[0], s.pos[1], s.pos[2], kSpaceWorld);
  if (s.entity > 0 && IsEntity(s.entity)) {
    MoveEntity2(s.entity, s.pos[0], s.pos[1], s.pos[2], kSpaceWorld);
    EntityLookAt(s.entity, s.aim[0], s.aim[1], s.aim[2]);
  }
  FollowMuzzle(s);
  for (s.trail_emitters.Reset(); const TrailEmitter* trail = s.trail_emitters.Next();) {
    float x = s.pos[0], y = s.pos[1], z = s.pos[2];
    if (trail->lag != 0.0f) MoveToward3D(x, y, z, s.start[0], s.start[1], s.start[2], trail->lag);
    if (IsParticleEmitter(trail->emitter))
      MoveParticleEmitter2(trail->emitter, x, y, z, kSpaceWorld);
  }
}

// One step: the ray test along it, then the move when nothing is in the way. True when the shot
// is finished this frame.
bool Step(Shot& s, bool& hit) {
  float x = s.pos[0], y = s.pos[1], z = s.pos[2];
  MoveToward3D(x, y, z, s.aim[0], s.aim[1], s.aim[2], s.speed);
  const int64_t e = RayCollide(s.pos[0], s.pos[1], s.pos[2], x, y, z);
  if (e >= 0) {
    s.hit_entity = e;
    s.hit_pos = {PickX(), PickY(), PickZ()};
  }
  if (s.hit_entity == 0) Fly(s);
  hit = s.hit_entity > 0;
  if (hit) PlayShotHit(s);
  const bool arrived = s.speed > Distance(s.pos, s.aim);
  const float flown = Distance(s.start, s.pos);
  return flown >= s.range || s.life < 0.0f || hit || arrived;
}

// The hit or end effects, then everything the shot made goes.
void Finish(Shot& s, bool hit) {
  const bool hit_effects = hit && ApplyShotHit(s);
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(s.ammo);
  if (!hit_effects && !ammo.fake_exp_emitter.empty())
    SpawnParticleEffect("any", ammo.fake_exp_emitter, s.pos[0], s.pos[1], s.pos[2],
                        kFakeExplosionFrames, 0);
  FreeShotVisual(s);
}

}  // namespace

int64_t NewShot(const ShotLaunch& launch) {
  int64_t& next = number_pools.shot_number_next;
  Map<Shot>& all = shots.Shots;
  // At most one number per shot in flight is passed over.
  std::string key;
  do {
    key = std::to_string(++next);
  } while (all.Find(key));
  const int64_t number = next;  // the projectile's entity number is taken from the same counter
  Shot& shot = all.FindOrAdd(key);
  shot.start = launch.start;
  shot.pos = launch.start;
  shot.aim = launch.aim;
  shot.shooter = launch.shooter;
  shot.shooter_kind = launch.shooter_kind;
  shot.gun = launch.gun;
  shot.ammo = launch.ammo;
  shot.speed = launch.speed;
  shot.range = launch.range;
  shot.life = launch.speed > 0.0f ? launch.range / launch.speed : 0.0f;
  shot.damage = launch.damage;
  shot.critical = launch.critical;
  shot.shell_point = launch.shell_point;
  shot.muzzle_entity = launch.muzzle_entity;
  CreateShotVisual(all);
  return number;
}

void UpdateShots() {
  Map<Shot>& all = shots.Shots;
  for (Map<Shot>::Walk walk(all); Shot* s = walk.Next();) {
    bool hit = false;
    if (!Step(*s, hit)) continue;
    Finish(*s, hit);
    walk.DeleteCurrent();
  }
  AgeShells();
}

void ClearShots() {
  Map<Shot>& all = shots.Shots;
  for (all.Reset(); Shot* s = all.Next();) FreeShotVisual(*s);
  all.Clear();
  ClearShells();
}
