#include "actors/actor_behaviour.h"

#include "actors/faction_roster.h"
#include "actors/firing.h"
#include "actors/hero_grace.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/weapon_types.h"
#include "model/shots.h"
#include "model/turrets.h"
#include "platform/engine.h"

namespace {

// A target found by a scan: the body model, and the name in Actors.
struct Sighting {
  int64_t entity = 0;
  const std::string* name = nullptr;
  bool found() const { return name != nullptr; }
};

// The yaw that faces the point from the actor, in the engine's sense (0 looks along -z, 90 along
// -x), within -180 ... 180.
float Bearing(const Actor& actor, float px, float pz) {
  return CalcAngleToPoint(RoundHalfEven(actor.z), RoundHalfEven(actor.x), RoundHalfEven(pz),
                          RoundHalfEven(px), 1);
}
float Facing(const Actor& actor) {
  return Bearing(actor, EntityX(actor.aim_entity), EntityZ(actor.aim_entity));
}
float BearingOfEntity(const Actor& actor, int64_t entity) {
  return Bearing(actor, EntityX(entity), EntityZ(entity));
}

// Whether a ray from the actor's point meets the other actor's collision body before anything
// else; it starts inside the actor's own body, which it passes through.
bool InLineOfSight(const Actor& actor, float x, float y, float z, const Actor& other) {
  return RayCollideExcept(x, y, z, other.x, other.y, other.z, actor.phys_entity, -1) ==
         other.phys_entity;
}

// Living, not the hero under his grace, and not farther from the point than the radius.
bool InSightRadius(const Actor& other, float ox, float oy, float oz, float radius) {
  return other.life > 0.0f && !(Distance3D(ox, oy, oz, other.x, other.y, other.z) > radius) &&
         !IsHeroInGrace(other);
}

// The first actor in map order of another faction that lives within the radius, by the frame's
// roster: the first such member of each other faction, the earliest of them.
Sighting FirstEnemyOfRoster(const std::vector<FactionGroup>& groups, const Actor& actor, float ox,
                            float oy, float oz, float radius) {
  const RosterActor* first = nullptr;
  for (const FactionGroup& group : groups) {
    if (group.faction == actor.faction) continue;
    for (const RosterActor& member : group.members) {
      if (first && member.order > first->order) break;
      if (!InSightRadius(*member.actor, ox, oy, oz, radius)) continue;
      first = &member;
      break;
    }
  }
  if (!first) return {};
  return {first->actor->model_entity, first->name};
}

// The same by a walk over all actors.
Sighting FirstEnemyOfAll(const Actor& actor, float ox, float oy, float oz, float radius) {
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); const Actor* other = all.Next();) {
    if (other->faction == actor.faction || !InSightRadius(*other, ox, oy, oz, radius)) continue;
    return {other->model_entity, &all.CurrentKey()};
  }
  return {};
}

// 1.1. Only the first living actor of another faction within the sight radius is looked at.
Sighting ScanSight(const Actor& actor, float radius) {
  const float ox = static_cast<float>(RoundHalfEven(actor.x));
  const float oy = static_cast<float>(RoundHalfEven(actor.y));
  const float oz = static_cast<float>(RoundHalfEven(actor.z));
  const std::vector<FactionGroup>* roster = FactionRoster();
  const Sighting first = roster ? FirstEnemyOfRoster(*roster, actor, ox, oy, oz, radius)
                                : FirstEnemyOfAll(actor, ox, oy, oz, radius);
  if (!first.found()) return {};
  const Actor& other = actors.Actors.Read(*first.name);
  if (!InLineOfSight(actor, ox, oy, oz, other)) return {};
  return first;
}

bool AttackerAlive(const std::string& key, const AggressionEntry& entry) {
  if (entry.kind == kShooterActor) {
    const Actor* attacker = actors.Actors.Find(key);
    return attacker && attacker->life > 0.0f;
  }
  if (entry.kind == kShooterTurret) {
    const Turret* turret = turrets.Turrets.Find(key);
    return turret && turret->life > 0.0f;
  }
  return false;
}

// 1.2. and 1.3. The dead attackers are forgotten; the one that did the most damage is the
// aggressor when it is an actor in sight within the radius. The running best is kept rounded.
Sighting ScanAttackers(Actor& actor, float radius) {
  Map<AggressionEntry>& entries = actor.aggression;
  const std::string* chosen = nullptr;
  const AggressionEntry* chosen_entry = nullptr;
  int64_t best = -100;
  for (entries.Reset(); AggressionEntry* entry = entries.Next();) {
    if (!AttackerAlive(entries.CurrentKey(), *entry)) {
      entries.DeleteCurrent();
      continue;
    }
    if (entry->damage > static_cast<float>(best)) {
      chosen = &entries.CurrentKey();
      chosen_entry = entry;
      best = RoundHalfEven(entry->damage);
    }
  }
  if (!chosen || chosen_entry->kind != kShooterActor) return {};
  Map<Actor>& all = actors.Actors;
  const Actor* attacker = all.Find(*chosen);
  if (!attacker || !(attacker->life > 0.0f)) return {};
  if (!InLineOfSight(actor, actor.x, actor.y, actor.z, *attacker)) return {};
  if (Distance3D(actor.x, actor.y, actor.z, attacker->x, attacker->y, attacker->z) > radius)
    return {};
  return {attacker->model_entity, &all.CurrentKey()};
}

void SetTarget(Actor& actor, const Sighting& sighting) {
  actor.target_entity = sighting.entity;
  actor.target_name = *sighting.name;
  actor.target_kind = kShooterActor;
}

// 4. In the view cone, measured on bearings brought into 0 ... 360 (a target across the seam is
// outside, as the actors have always seen it), and in line of sight.
bool TargetInView(const Actor& actor, const ActorType& type) {
  float a = BearingOfEntity(actor, actor.target_entity);
  if (a < 0.0f) a += 360.0f;
  float f = Facing(actor);
  if (f < 0.0f) f += 360.0f;
  const int64_t difference = RoundHalfEven(a) - RoundHalfEven(f) + 180;
  const int64_t half = type.view_angle / 2;
  if (!(180 - half < difference && difference < 180 + half)) return false;
  const Actor* target = actors.Actors.Find(actor.target_name);
  return target && InLineOfSight(actor, actor.x, actor.y, actor.z, *target);
}

// 6. and 7. Turning toward the target by the type's speed until it lies within the tolerance.
void Turn(Actor& actor, const ActorType& type) {
  const float tolerance = type.turn_speed + 0.2f;
  if (actor.turn_dir == 0) {
    const float facing = Facing(actor);
    const float bearing = BearingOfEntity(actor, actor.target_entity);
    if (IsInRange(bearing, facing, tolerance) == 0) {
      actor.turn_dir = CalcTurnDirection(RoundHalfEven(facing), RoundHalfEven(bearing));
      actor.ai_state = "turn";
    }
  }
  if (actor.ai_state != "turn" || actor.turn_dir == 0) return;
  const float facing = Facing(actor);
  const float bearing = BearingOfEntity(actor, actor.target_entity);
  actor.turn_dir = CalcTurnDirection(RoundHalfEven(facing), RoundHalfEven(bearing));
  const float heading = facing + type.turn_speed * static_cast<float>(actor.turn_dir);
  RotateEntity(actor.model_entity, 0.0f, heading, 0.0f);
  if (IsInRange(bearing, heading, tolerance) != 0) actor.turn_dir = 0;
}

// 9. Facing the target: aim at it, then fire within the gun's reach or hunt it down.
void Fight(const std::string& name, Actor& actor) {
  actor.patrol_delay = hero_values.actor_patrol_delay;
  if (actor.turn_dir != 0) return;
  const int64_t reach = weapon_types.GunTypes.Read(actor.weapons[0].gun).max_dist;
  const int64_t attack_distance = reach - reach / 8;
  const int64_t target = actor.target_entity;
  const float tx = EntityX(target), ty = EntityY(target), tz = EntityZ(target);
  const float across = Distance3D(actor.x, 0.0f, actor.z, tx, 0.0f, tz);
  const float pitch =
      CalcAngleToPoint(RoundHalfEven(across), RoundHalfEven(ty), 0, RoundHalfEven(actor.y), 0);
  RotateEntity(actor.model_entity, pitch, BearingOfEntity(actor, target), 0.0f);
  if (Distance3D(actor.x, actor.y, actor.z, tx, ty, tz) < static_cast<float>(attack_distance)) {
    FireActorWeapons(name, 1);
    actor.ai_state = "attack";
  } else {
    actor.ai_state = "hunt";
    actor.hunt_x = tx;
    actor.hunt_y = ty;
    actor.hunt_z = tz;
  }
}

}  // namespace

void DropActorTarget(Actor& actor) {
  actor.target_entity = 0;
  actor.target_name.clear();
  actor.target_kind.clear();
  actor.turn_dir = 0;
}

void RunActorBehaviour(const std::string& name, Actor& actor) {
  const ActorType& type = actor_types.ActorTypes.Read(actor.actor_type);
  // 1. Once the scan countdown runs out: what the actor sees and who attacks it within its view.
  const bool scan = actor.scan_countdown < 0;
  Sighting sight, aggressor;
  if (scan) {
    actor.scan_countdown = hero_values.actor_scan_period;
    const float radius = type.view_distance * world_values.world_scale;
    sight = ScanSight(actor, radius);
    aggressor = ScanAttackers(actor, radius);
  }
  // 2. A target that died or left counts as none. The turn toward it ends with it: a turn left
  // standing would keep the actor from turning to, or fighting, any later target.
  if (actor.target_entity >= 1 && actor.target_kind == kShooterActor) {
    const Actor* target = actors.Actors.Find(actor.target_name);
    if (!target || !(target->life > 0.0f)) {
      actor.target_entity = 0;
      actor.turn_dir = 0;
    }
  }
  // 3. Whoever hurts the actor comes before what it sees.
  if (aggressor.found())
    SetTarget(actor, aggressor);
  else if (sight.found())
    SetTarget(actor, sight);
  // 4. and 5. Out of view the target is kept only while the actor turns, or when it is the
  // aggressor this scan found.
  if (actor.target_entity >= 1 && !TargetInView(actor, type)) {
    const bool keep =
        scan && (sight.found() || aggressor.found()) ? aggressor.found() : actor.turn_dir != 0;
    if (!keep) DropActorTarget(actor);
  }
  if (actor.target_entity >= 1) {
    Turn(actor, type);
    Fight(name, actor);
    return;
  }
  // 8. Without a target the actor goes back to its patrol once the delay has run out.
  if (actor.patrol_delay >= 0) --actor.patrol_delay;
  if (actor.patrol_delay < 0) actor.ai_state = "patrol";
}
