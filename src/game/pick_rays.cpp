#include "game/pick_rays.h"

#include <cmath>

#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/player_control.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "scene/placed_objects.h"
#include "ui/hud.h"

namespace {

constexpr int64_t kRayPassFrames = 6;  // frames between two passes of the rays
constexpr float kAimDistance = 120.0f;
constexpr int64_t kAimedTurretFrames = 35;
// A picked object stays picked within 2 degrees of the view and a tenth beyond the reach.
const float kKeptPickCosine = std::cos(2.0f * 3.14159265f / 180.0f);
constexpr float kKeptPickReach = 1.1f;

// The end of a pick ray: from the start along the view, raised by the pitch over the type's
// factor.
void RayEnd(float& x, float& y, float& z, float yaw, float pitch, float distance, float ang_kf) {
  MoveByAngle3D(x, y, z, yaw, pitch, distance);
  y += hero_motion.hero_pitch / ang_kf;
}

void MissBothRays() {
  PickRaysState& r = pick_rays;
  r.pick_hit_entity = -1;
  r.catch_target_valid = 0;
  r.pick_entity = -1;
  r.aim_ray_entity = -1;
}

void CastCatchRay(const Actor& hero, const ActorType& type, float sx, float sy, float sz) {
  PickRaysState& r = pick_rays;
  OrbitAroundPoint(r.pick_orbit_x, r.pick_orbit_y, 0.3f, 0.8f, 0.0f, 0.0f);
  float x = sx, y = sy, z = sz;
  RayEnd(x, y, z, -hero_motion.hero_yaw + r.pick_orbit_x, hero_motion.hero_pitch + r.pick_orbit_y,
         type.pick_distance, type.pick_ang_kf);
  r.pick_hit_entity = RayCollideExcept(sx, sy, sz, x, y, z, hero.phys_entity, -1);
  if (r.pick_hit_entity < 0) r.catch_target_valid = 0;
  if (r.pick_hit_entity >= 1 && hero.carried_entity == 0) {
    const int64_t hit = r.pick_hit_entity;
    r.catch_distance = Distance3D(EntityX(hit), EntityY(hit), EntityZ(hit), sx, sy, sz);
    static const std::string kNoType;
    const PlacedObject* placed = FindPlacedObject(hit);
    const std::string& type_name = placed ? placed->object_type : kNoType;
    const ObjectType& object_type = object_types.ObjectTypes.Read(type_name);
    if (object_type.phys_type >= 2 && r.catch_distance < engine_config.carry_object_take_dist) {
      r.catch_target_valid = 1;
      r.catch_target_entity = hit;
    } else {
      r.catch_target_valid = 0;
    }
    r.picked_object_type = type_name;
  }
  r.pick_entity = r.pick_hit_entity;
}

void CastAimRay(const Actor& hero, const ActorType& type, float sx, float sy, float sz) {
  PickRaysState& r = pick_rays;
  float x = sx, y = sy, z = sz;
  RayEnd(x, y, z, -hero_motion.hero_yaw, hero_motion.hero_pitch, kAimDistance, type.pick_ang_kf);
  r.aim_ray_entity = RayCollideExcept(sx, sy, sz, x, y, z, hero.phys_entity, -1);
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); const Turret* turret = all.Next();) {
    if (turret->life > 0.0f &&
        (turret->base_entity == r.aim_ray_entity || turret->head_entity == r.aim_ray_entity)) {
      r.aimed_turret_entity = turret->base_entity;
      r.aimed_turret_timer = kAimedTurretFrames;
      ShowCrosshair();
      break;
    }
  }
}

// At the edge of its reach, or of the object, the circling catch ray misses an object on some
// passes. The object it found stays picked while the point found on it lies within a little of
// the view and of the reach, so that the activation target, its prompt and the key do not come
// and go with the circle; turning or stepping away drops it at the next pass. The object's own
// pick distance still limits the target.
void KeepLastPick(int64_t last_pick, const ActorType& type, const Vec3& start) {
  PickRaysState& r = pick_rays;
  const Vec3 hit_point{PickX(), PickY(), PickZ()};
  if (r.pick_hit_entity != last_pick && last_pick >= 1 && IsEntity(last_pick)) {
    Vec3 end = start;
    RayEnd(end[0], end[1], end[2], -hero_motion.hero_yaw, hero_motion.hero_pitch,
           type.pick_distance, type.pick_ang_kf);
    const Vec3 view = Difference(end, start), to_point = Difference(r.pick_point, start);
    const float reach = Length(view), distance = Length(to_point);
    const float dot = Dot(view, to_point);
    if (distance > 0.0f && distance <= reach * kKeptPickReach &&
        dot >= kKeptPickCosine * reach * distance) {
      r.pick_entity = last_pick;
      const PlacedObject* placed = FindPlacedObject(last_pick);
      r.picked_object_type = placed ? placed->object_type : std::string();
      return;
    }
  }
  if (r.pick_hit_entity >= 1) r.pick_point = hit_point;
}

void CastRays() {
  PickRaysState& r = pick_rays;
  if (--r.pick_ray_countdown >= 0) return;
  r.pick_ray_countdown = kRayPassFrames;
  r.picked_object_type.clear();
  // The hero, never created by a lookup: scene type 0 has none.
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  const ActorType& type = actor_types.ActorTypes.Read(hero.actor_type);
  // Without a hero, or with a type that gives no factor, the rays have no direction to go.
  if (type.pick_ang_kf == 0.0f) {
    MissBothRays();
    return;
  }
  const int64_t camera = number_pools.main_camera_number;
  const float sx = CameraX(camera), sy = CameraY(camera), sz = CameraZ(camera);
  const int64_t last_pick = r.pick_entity;
  CastCatchRay(hero, type, sx, sy, sz);
  KeepLastPick(last_pick, type, {sx, sy, sz});
  CastAimRay(hero, type, sx, sy, sz);
}

void CountDownAimedTurret() {
  PickRaysState& r = pick_rays;
  if (--r.aimed_turret_timer < 1) {
    r.aimed_turret_timer = 0;
    r.aimed_turret_entity = 0;
  }
}

}  // namespace

void UpdatePickRays() {
  CastRays();
  CountDownAimedTurret();
}
