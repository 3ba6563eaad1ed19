#include "actors/explosions.h"

#include <cmath>
#include <string>
#include <utility>

#include "actors/actor_damage.h"
#include "actors/camera_quake.h"
#include "actors/hero_motion.h"
#include "actors/prop_destruction.h"
#include "actors/turret_damage.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/defs/turret_types.h"
#include "model/engine_config.h"
#include "model/explosions.h"
#include "model/object_entities.h"
#include "model/placed_objects.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "scene/object_entities.h"
#include "scene/placed_objects.h"
#include "world/active_objects.h"
#include "world/destruction.h"

namespace {

constexpr char kTurretTypePrefix[] = "droid_turet";
constexpr size_t kTurretTypePrefixLength = 11;
// Chain explosions queue more hits while the queue is applied; what a very long chain queues past
// this many rounds waits for the next frame.
constexpr int kMaxRoundsPerFrame = 64;

// 100 at the centre, 0 at the radius.
float Falloff(float distance, float radius) { return 100.0f - distance / (radius / 100.0f); }

void Queue(const std::string& object_type, int64_t entity, float damage, float distance,
           float radius, float cx, float cy, float cz) {
  explosions.PendingExplosionDamages.Append() = {object_type, entity, damage,
                                                 distance,    radius, {cx, cy, cz}};
}

// Receivers whose entity is gone leave the list; the others within the radius are queued. The
// excluded entity (0 for none) is the exploding one.
void QueueReceivers(float cx, float cy, float cz, float radius, float damage, int64_t excluded) {
  ForgetGoneImpulseReceivers();
  for (const ImpulseReceiver& r : object_entities.ImpulseReceivers) {
    if (excluded != 0 && r.entity == excluded) continue;
    // Most receivers lie beyond the radius along x alone: their y and z need no look-up.
    const float x = EntityX(r.entity);
    if (std::fabs(x - cx) > radius) continue;
    const float d = Distance3D(x, EntityY(r.entity), EntityZ(r.entity), cx, cy, cz);
    if (d < radius) Queue(r.object_type, r.entity, damage, d, radius, cx, cy, cz);
  }
}

// Living turrets, except pop-up turrets still retracted.
void QueueTurrets(float cx, float cy, float cz, float radius, float damage, int64_t excluded) {
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); const Turret* t = all.Next();) {
    if (!(t->life > 0.0f)) continue;
    const TurretType& type = turret_types.TurretTypes.Read(t->turret_type);
    if (type.fire_pos[3] != 0.0f && t->deployed == 0) continue;
    if (!IsEntity(t->base_entity) || t->base_entity == excluded) continue;
    const float d = Distance3D(EntityX(t->base_entity), EntityY(t->base_entity),
                               EntityZ(t->base_entity), cx, cy, cz);
    if (d < radius) Queue(type.base_obj_type, t->base_entity, damage, d, radius, cx, cy, cz);
  }
}

// The hero is hurt, pushed, thrown out of control and shaken at once.
void HitHero(float cx, float cy, float cz, float radius, float damage) {
  const Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  const float d = Distance3D(hero->x, hero->y, hero->z, cx, cy, cz);
  if (!(d < radius)) return;
  const float f = Falloff(d, radius);
  const float hx = hero->x, hy = hero->y, hz = hero->z;
  const int64_t body = hero->phys_entity;
  DamageActor(actors.hero_actor_name, damage / 100.0f * f * 0.8f, "explosive");
  ThrowHeroOutOfControl();
  // At the very centre there is no way out to push along.
  if (d > 0.0f) {
    const float p = damage / 2.0f / 100.0f * f;
    ApplyEntityImpulse(body, (hx - cx) / d * p, (hy - cy) / d * p, (hz - cz) / d * p);
  }
  // The longest quake at the centre, shorter by the falloff: a fraction of a frame counts.
  const EngineConfig& c = engine_config;
  StartCameraQuake(static_cast<float>(c.actor_quake_max_exp_time) / 100.0f * f, c.actor_quake_rate);
}

// Living actors other than the hero lose the damage by the falloff, as turrets do; without this a
// blast near an enemy droid only nudges it. Names are gathered first: a death changes the map.
void HitOtherActors(float cx, float cy, float cz, float radius, float damage) {
  struct Hit {
    std::string name;
    float falloff;
  };
  List<Hit> hits;
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); const Actor* a = all.Next();) {
    if (all.CurrentKey() == actors.hero_actor_name || !(a->life > 0.0f)) continue;
    const float d = Distance3D(a->x, a->y, a->z, cx, cy, cz);
    if (d < radius) hits.Append() = {all.CurrentKey(), Falloff(d, radius)};
  }
  for (hits.Reset(); const Hit* h = hits.Next();)
    DamageActor(h->name, damage / 100.0f * h->falloff, "explosive");
}

bool IsTurretType(const std::string& object_type) {
  return object_type.compare(0, kTurretTypePrefixLength, kTurretTypePrefix) == 0;
}

// An interactive body: its destructible active object loses the full damage. True when destroyed.
bool HitActiveObject(const PendingExplosionDamage& hit) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  for (all.Reset(); const ActiveObject* object = all.Next();) {
    if (object->entity != hit.entity) continue;
    if (act_types.ActTypes.Read(object->act_type).destructible != 1 || !(object->life > 0.0f))
      return false;
    return BlastActiveObject(all.CurrentKey(), hit.damage);
  }
  return false;
}

// A passive body with a destruction type: its prop loses the full damage; a body without a prop
// record starts from life 0. True when destroyed.
bool HitProp(const PendingExplosionDamage& hit) {
  if (!DamageDestructibleProp(hit.entity, hit.object_type, hit.damage)) return false;
  DestroyPropByExplosion(hit.entity);
  return true;
}

bool HitTurret(const PendingExplosionDamage& hit, float f) {
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); const Turret* t = all.Next();) {
    if (t->base_entity != hit.entity) continue;
    if (!(t->life > 0.0f)) return false;
    DamageTurret(all.CurrentKey(), hit.damage / 100.0f * f, "explosive", 0);
    return true;
  }
  return false;
}

void Apply(const PendingExplosionDamage& hit) {
  if (!IsEntity(hit.entity)) return;
  const float f = Falloff(hit.distance, hit.radius);
  bool handled = false;
  // A body of a type that is not defined has no destruction type to break by: it is only pushed.
  if (const ObjectType* type = object_types.ObjectTypes.Find(hit.object_type)) {
    const std::string& action = type->action_type;
    const std::string& destroy = type->destroy_type;
    const bool passive = action.empty() || action == "none";
    if (!passive && HitActiveObject(hit)) handled = true;
    // An empty destruction type names none, as "none" does.
    if (passive && !destroy.empty() && destroy != "none" && !IsTurretType(hit.object_type) &&
        HitProp(hit))
      handled = true;
  }
  if (IsTurretType(hit.object_type) && HitTurret(hit, f)) handled = true;
  if (handled || !IsEntity(hit.entity)) return;
  const float k = hit.damage / 2.0f / 100.0f * f / hit.radius;
  ApplyEntityImpulse(hit.entity, (EntityX(hit.entity) - hit.centre[0]) * k,
                     (EntityY(hit.entity) - hit.centre[1]) * k,
                     (EntityZ(hit.entity) - hit.centre[2]) * k);
}

}  // namespace

void ExplodeAtEntity(int64_t entity, float radius, float damage) {
  const float x = EntityX(entity), y = EntityY(entity), z = EntityZ(entity);
  QueueReceivers(x, y, z, radius, damage, entity);
  QueueTurrets(x, y, z, radius, damage, entity);
  HitHero(x, y, z, radius, damage);
  HitOtherActors(x, y, z, radius, damage);
}

void ExplodeAtPoint(float x, float y, float z, float radius, float damage) {
  QueueReceivers(x, y, z, radius, damage, 0);
  if (world_values.scene_type == kSceneTown) HitHero(x, y, z, radius, damage);
}

void UpdateExplosions() {
  List<PendingExplosionDamage>& queue = explosions.PendingExplosionDamages;
  // A destroyed active object may explode in turn and queue more hits while the queue is applied:
  // each round takes what is queued so far, so every entry is applied exactly once.
  for (int round = 0; round < kMaxRoundsPerFrame && !queue.Empty(); ++round) {
    List<PendingExplosionDamage> taken = std::move(queue);
    for (taken.Reset(); const PendingExplosionDamage* hit = taken.Next();) Apply(*hit);
  }
}

void ClearPendingHits() { explosions.PendingExplosionDamages.Clear(); }
