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
#include "services/view_rays.h"
#include "ui/hud.h"

namespace {

constexpr int64_t kRayPassFrames = 6;  // frames between two passes of the rays
constexpr int64_t kAimedTurretFrames = 35;
// A picked object stays picked within 2 degrees of the view and a tenth beyond the reach.
const float kKeptPickCosine = std::cos(2.0f * 3.14159265f / 180.0f);
constexpr float kKeptPickReach = 1.1f;
// The sight line to a kept point runs this share of its length past it, so that it meets the
// object's face and not just reaches it.
constexpr float kSightPast = 0.05f;

Vec3 EntityPosition(int64_t entity) { return {EntityX(entity), EntityY(entity), EntityZ(entity)}; }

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
  // The bend takes the view's own pitch: the circle only turns the ray's way.
  MoveByAngle3D(x, y, z, -hero_motion.hero_yaw + r.pick_orbit_x,
                hero_motion.hero_pitch + r.pick_orbit_y, type.pick_distance);
  y += hero_motion.hero_pitch / type.pick_ang_kf;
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
  ViewRayEnd(x, y, z, -hero_motion.hero_yaw, hero_motion.hero_pitch, kAimRayDistance,
             type.pick_ang_kf);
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

// Whether the object picked last is still where the view finds it: the point found on it, carried
// along as the object moves, lies within a little of the view and of the reach, and a sight line
// to that point meets the object before anything else.
bool StillInView(int64_t last_pick, const Actor& hero, const ActorType& type, const Vec3& start) {
  const Vec3 at = EntityPosition(last_pick);
  const Vec3& offset = pick_rays.pick_point;
  const Vec3 point{at[0] + offset[0], at[1] + offset[1], at[2] + offset[2]};
  Vec3 end = start;
  ViewRayEnd(end[0], end[1], end[2], -hero_motion.hero_yaw, hero_motion.hero_pitch,
             type.pick_distance, type.pick_ang_kf);
  const Vec3 view = Difference(end, start), to_point = Difference(point, start);
  const float reach = Length(view), distance = Length(to_point);
  if (!(distance > 0.0f && distance <= reach * kKeptPickReach &&
        Dot(view, to_point) >= kKeptPickCosine * reach * distance))
    return false;
  const float past = 1.0f + kSightPast;
  return RayCollideExcept(start[0], start[1], start[2], start[0] + to_point[0] * past,
                          start[1] + to_point[1] * past, start[2] + to_point[2] * past,
                          hero.phys_entity, -1) == last_pick;
}

// At the edge of its reach, or of the object, the circling catch ray misses an object on some
// passes. On such a miss the object found last stays picked while it is still in view, so that
// the activation target, its prompt and the key do not come and go with the circle. A ray that
// hits anything else picks that; the object moving off, something coming between, or turning or
// stepping away drops it at the next pass. The object's own pick distance still limits the
// target.
void KeepLastPick(int64_t last_pick, const Actor& hero, const ActorType& type, const Vec3& start) {
  PickRaysState& r = pick_rays;
  if (r.pick_hit_entity >= 1) {
    const Vec3 at = EntityPosition(r.pick_hit_entity);
    r.pick_point = {PickX() - at[0], PickY() - at[1], PickZ() - at[2]};
    return;
  }
  if (last_pick < 1 || !IsEntity(last_pick) || !StillInView(last_pick, hero, type, start)) return;
  r.pick_entity = last_pick;
  const PlacedObject* placed = FindPlacedObject(last_pick);
  r.picked_object_type = placed ? placed->object_type : std::string();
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
  KeepLastPick(last_pick, hero, type, {sx, sy, sz});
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
