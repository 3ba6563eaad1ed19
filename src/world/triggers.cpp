/*
 * Runs each living active object through its act type once a frame. UpdateActiveObjectTriggers
 * clears the hero's activation target, reads the world clock, and passes each object to RunObject.
 * RunObject builds a Pass and steps the object's countdowns. It then runs the trigger, which fires
 * actions on the hero's contact, distance, line of sight or box, and then the switching mode. A
 * second walk counts down delayed switch-ons. Storing the clock minute last lets the next frame's
 * ClockAt catch minutes that were skipped.
 */
#include "world/triggers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "actors/actor_damage.h"
#include "actors/explosions.h"
#include "actors/hero_maximum.h"
#include "actors/hero_motion.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/collisions.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/environment.h"
#include "model/particles.h"
#include "model/pick_rays.h"
#include "model/placed_objects.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "world/debris_pieces.h"
#include "world/destruction.h"
#include "world/race_values.h"
#include "world/switching.h"

namespace {

// Used to wrap minute differences across midnight in ClockAt.
constexpr int64_t kMinutesPerDay = 24 * 60;

// What one object's pass works with.
struct Pass {
  // key is the object's map key: the name given to DestroyActiveObject, SetActiveObjectState and
  // the hero's target.
  ActiveObject& object;
  const std::string& key;
  const ActType& act;
  Actor* hero;          // nullptr when there is none
  bool hero_alive;      // the hero's life above 0
  // Stays the zero vector when no placed object matches the entity.
  Vec3 position;        // the placed position, world units
  float hero_distance;  // from the entity's current position
};

void PlayAt(const std::string& sound, const Vec3& p) {
  PlayNamedSound3D(sound, p[0], p[1], p[2], 0);
}

// Each particle script of the act type's effect list, as a free emitter of 50 frames.
void SpawnEffects(const ActType& act, const Vec3& p) {
  if (act.activate_effect.empty()) return;
  // Fields count from 1 and empty ones are skipped: "sparks,,smoke" spawns two emitters.
  for (int64_t i = 1; i <= CountFields(act.activate_effect, ","); ++i) {
    const std::string script = Field(act.activate_effect, i);
    if (!script.empty()) SpawnParticleEffect("any", script, p[0], p[1], p[2], 50, 0);
  }
}

// "list:dx|dy|dz|lifetime" of particles_on_once and add_pieces_group: the offset in world units.
Vec3 ActionOffset(const std::string& offsets) {
  // Field 4, the lifetime, is not read here. With world_scale 10, "0|2|0|30" gives (0, 20, 0).
  const float ws = world_values.world_scale;
  return {ParseFloat(TextField(offsets, 1, "|")) * ws, ParseFloat(TextField(offsets, 2, "|")) * ws,
          ParseFloat(TextField(offsets, 3, "|")) * ws};
}

void DamageHero(const std::string& activate_act) {
  // The amount is the third comma field of the act value; the second field goes to DamageActor
  // with it.
  DamageActor(actors.hero_actor_name, FloatField(activate_act, 3), Field(activate_act, 2));
}

// The full form of the blast: the hero near the object is hurt, pushed, spun and thrown out of
// control by how close he stands; a hero beyond the blast radius is left alone.
void ExplodeNearHero(Pass& p) {
  const std::string& a = p.act.activate_act;
  const float amount = FloatField(a, 3);
  const float radius = FloatField(a, 4) * world_values.world_scale;
  const int64_t e = p.object.entity;
  ExplodeAtEntity(e, radius, amount);
  const float d = p.hero_distance;
  // Closeness runs from 100 at the object to 0 at the radius. With radius 200 and d 50 it is 100 -
  // 50 / 2 = 75. A radius of 0 still explodes but spares the hero.
  const float closeness =
      radius > 0.0f ? std::clamp(100.0f - d / (radius / 100.0f), 0.0f, 100.0f) : 0.0f;
  if (closeness > 0.0f && p.hero) {
    // Amount 40 at closeness 75 deals 40 / 100 * 112.5 = 45, so a hero close enough takes more
    // than the nominal amount.
    DamageActor(actors.hero_actor_name, amount / 100.0f * (closeness * 1.5f), Field(a, 2));
    ThrowHeroOutOfControl();
    const float push = amount / 4.0f / 100.0f * closeness;
    // The push runs along the unit vector from the object to the hero. It is skipped at distance
    // 0, which would divide by zero. Amount 40 at closeness 75 pushes with 7.5.
    if (d > 0.0f)
      ApplyEntityImpulse(p.hero->phys_entity, (p.hero->x - EntityX(e)) / d * push,
                         (p.hero->y - EntityY(e)) / d * push, (p.hero->z - EntityZ(e)) / d * push);
  }
  // Destroyed last, after the entity's coordinates have been read.
  DestroyActiveObject(p.key);
}

void ParticlesOnce(Pass& p) {
  const std::string action_field = Field(p.act.activate_act, 2);
  // With "particles_on_once,fire;smoke:0|1|0|0", the list is "fire;smoke" and the offsets are
  // "0|1|0|0".
  const std::string list = TextField(action_field, 1, ":"),
                    offsets = TextField(action_field, 2, ":");
  int64_t lifetime = ParseInteger(TextField(offsets, 4, "|"));
  // A missing or zero lifetime becomes -1.
  if (lifetime == 0) lifetime = -1;
  // Set directly, not through SetActiveObjectState. It switches the object off, so the hero_close
  // check (state 1) fires once.
  p.object.state = 0;
  const Vec3 o = ActionOffset(offsets);
  for (int64_t i = 1; i <= CountFields(list, ";"); ++i) {
    const std::string particle = TextField(list, i, ";");
    if (!particle.empty())
      SpawnParticleEffect("any", particle, p.position[0] + o[0], p.position[1] + o[1],
                          p.position[2] + o[2], lifetime, 0);
  }
  PlayAt(p.act.activate_sound, p.position);
}

void AddPiecesGroup(Pass& p) {
  const std::string action_field = Field(p.act.activate_act, 2);
  // Same layout as ParticlesOnce, but the lifetime field is ignored and -1 is always passed.
  p.object.state = 0;
  const Vec3 o = ActionOffset(TextField(action_field, 2, ":"));
  SpawnDebrisPieces(TextField(action_field, 1, ":"), p.position[0] + o[0], p.position[1] + o[1],
                    p.position[2] + o[2], -1.0f);
  PlayAt(p.act.activate_sound, p.position);
}

// Whole world units, truncated toward zero.
bool SamePlace(const Vec3& checkpoint, const Vec3& position) {
  const float ws = world_values.world_scale;
  for (size_t i = 0; i < 3; ++i)
    if (std::trunc(checkpoint[i] * ws) != std::trunc(position[i])) return false;
  return true;
}

void CountRacePoint(Pass& p) {
  const RaceValues& r = race_values;
  // Only the checkpoint next in order counts; the sound plays only when PassNextRaceCheckpoint
  // reports a pass.
  if (!SamePlace(r.RaceCheckpoints[r.race_point_next].position, p.position)) return;
  if (PassNextRaceCheckpoint()) PlayAt(p.act.activate_sound, p.position);
}

// Up to the ceiling every other refill uses: a repair point never takes bought life away.
void RepairFlyer(Pass& p) {
  PlayAt(p.act.activate_sound, p.position);
  MendHero(static_cast<float>(IntegerField(p.act.activate_act, 2)));
  // Destroyed so the flyer mends once.
  DestroyActiveObject(p.key);
}

void RunTrigger(Pass& p, Vec3& contact) {
  const std::string trigger = Field(p.act.activate_type, 1);
  const std::string action = Field(p.act.activate_act, 1);
  // hero_alive implies a hero, so the p.hero uses after this check have one.
  const bool on = p.object.state == 1 && p.hero_alive;
  if (trigger == "hero_collide") {
    // Fires only when activate_countdown sits at 0, which RunObject reaches once every
    // activate_delay + 1 passes. The contact point is written into contact before the effects use
    // it.
    if (!on || p.object.activate_countdown != 0 ||
        !FindCollisionContact(p.hero->phys_entity, p.object.entity, contact))
      return;
    if (action == "damage_hero") DamageHero(p.act.activate_act);
    PlayAt(p.act.activate_sound, p.position);
    SpawnEffects(p.act, contact);
  } else if (trigger == "hero_close_and_see") {
    // The negated <= also treats a NaN distance as out of range.
    if (!on || !(p.hero_distance <= FloatField(p.act.activate_type, 2))) return;
    // The ray runs from the placed position to the hero and passes over the object's own entity.
    // The hero must be the first thing it hits.
    const int64_t ray_hit_entity =
        RayCollideExcept(p.position[0], p.position[1], p.position[2], p.hero->x, p.hero->y,
                         p.hero->z, p.object.entity, -1);
    if (ray_hit_entity != p.hero->phys_entity) return;
    if (action == "explode_with_damage_radius") {
      DamageHero(p.act.activate_act);
      DestroyActiveObject(p.key);
    }
    // Effects spawn on every sighted pass whatever the action, not only when the object explodes.
    SpawnEffects(p.act, p.position);
  } else if (trigger == "hero_close") {
    if (!on || !(p.hero_distance <= FloatField(p.act.activate_type, 2))) return;
    if (action == "explode_with_damage_radius")
      ExplodeNearHero(p);
    else if (action == "particles_on_once")
      ParticlesOnce(p);
    else if (action == "add_pieces_group")
      AddPiecesGroup(p);
    else if (action == "race_point_count")
      CountRacePoint(p);
    else if (action == "race_repair_flyer")
      RepairFlyer(p);
    // Effects spawn on every pass while on and near. The once-only actions switch the object off,
    // so their effects appear only once.
    SpawnEffects(p.act, p.position);
  } else if (trigger == "hero_in_bound_box") {
    if (!on || p.object.activate_countdown != 0 ||
        !IsPointInEntityBox(p.object.entity, p.hero->x, p.hero->y, p.hero->z))
      return;
    if (action == "damage_hero") DamageHero(p.act.activate_act);
    PlayAt(p.act.activate_sound, p.position);
    // The trigger has no contact point of its own: the effects show where the object stands.
    SpawnEffects(p.act, p.position);
  } else if (trigger == "timer") {
    // Needs neither the hero nor state 1. A fuse of 3 is cut to 2, 1 and 0 in RunObject, so the
    // object goes in the third pass.
    if (p.object.fuse_countdown < 1 && action == "self_destroy") DestroyActiveObject(p.key);
  }
}

// The hero's activation target: the first object under the cross-hair within its pick distance.
void TargetByHero(Pass& p) {
  ActiveObjectsState& a = active_objects;
  // Both checks are needed: an empty container clears the entity but keeps the name, which still
  // keeps later objects from becoming the target.
  if (a.target_object_entity != 0 || !a.target_object_name.empty() || !p.hero) return;
  if (pick_rays.pick_entity != p.object.entity) return;
  if (!(p.hero_distance <= object_types.ObjectTypes.Read(p.object.object_type).pick_distance))
    return;
  a.target_object_entity = p.object.entity;
  a.target_object_usable = 1;
  a.target_object_name = p.key;
  // The word is the act the hero's use would run next: the off act while on, the on act while off.
  std::string word = Field(p.object.state == 1 ? p.act.turn_off_act : p.act.turn_on_act, 1);
  if (word == "move")
    word = "move_obj";
  else if (word == "hide")
    word = "hide_obj";
  a.target_object_act = word;
  if (word == "take_from_container" && p.object.container.Empty()) {
    a.target_object_usable = 0;
    a.target_object_entity = 0;
  }
}

void ToggleByTimer(Pass& p, int64_t frames) {
  // After a reload to 3, the timer goes 2, 1, 0 and then -1 flips it, so the state flips every
  // frames + 1 passes. The first flip depends on the stored switch_timer.
  if (--p.object.switch_timer >= 0) return;
  p.object.switch_timer = frames;
  p.object.state = p.object.state == 1 ? 0 : 1;
  SetActiveObjectState(p.key, static_cast<int8_t>(p.object.state), 1);
}

// Whether the minute hh:mm has come: this minute, or passed since the previous pass when the clock
// runs faster than a minute a frame.
bool ClockAt(int64_t hour, int64_t minute) {
  const ActiveObjectsState& a = active_objects;
  const int64_t now = a.clock_hour * 60 + a.clock_minute;
  const int64_t at = hour * 60 + minute;
  if (at == now) return true;
  const int64_t before = a.clock_previous_minute;
  if (before < 0 || before == now) return false;
  // Previous 23:58 (1438), now 00:02 (2), at 00:00 (0): since is 2 and span is 4, so the minute
  // has come. When at equals the previous minute, since is 0, because that minute was taken in the
  // last frame.
  const int64_t since = (at - before + kMinutesPerDay) % kMinutesPerDay;
  const int64_t span = (now - before + kMinutesPerDay) % kMinutesPerDay;
  return since > 0 && since <= span;
}

void DayLight(Pass& p, bool with_emissive) {
  const std::string& mode = p.act.turn_onoff_by;
  // Fields 2 to 5 hold the on hour, on minute, off hour and off minute.
  const bool on = ClockAt(IntegerField(mode, 2), IntegerField(mode, 3));
  const bool off = ClockAt(IntegerField(mode, 4), IntegerField(mode, 5));
  if (!on && !off) return;
  // When both times come in one pass, switching on wins.
  const int64_t hide = on ? 0 : 1;
  ActiveObject& o = p.object;
  if (!with_emissive) {
    // The plain mode hides only the main light and does not check IsLight.
    if (o.light != 0) HideLight(o.light, hide);
    return;
  }
  for (int64_t light : {o.light, o.spot_light})
    if (light != 0 && IsLight(light)) HideLight(light, hide);
  for (o.linked_entities.Reset(); const int64_t* e = o.linked_entities.Next();)
    if (IsEntity(*e)) HideEntity(*e, hide);
  const auto& c = object_types.ObjectTypes.Read(o.object_type).mat_emissive;
  // Material colour slot 3 takes the type's emissive colour while on and black while off.
  SetMaterialColor(o.material, 3, on ? PackColour(c[0], c[1], c[2]) : 0);
}

bool LinkStatesMatch(ActiveObject& object) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  for (object.check_list.Reset(); const std::string* entry = object.check_list.Next();) {
    // Entries read "name,state". A missing object fails the match, and an empty list matches,
    // which asks for state 1.
    const ActiveObject* other = all.Find(Field(*entry, 1));
    if (!other || other->state != IntegerField(*entry, 2)) return false;
  }
  return true;
}

// Both link modes switch on a change only: switching in every frame would replay the switching
// sound and restart the action each frame, and would keep the delayed switch-on of linked
// objects from ever running out. The box mode also switches its links in its first pass, so that
// an object that starts inside its box brings them into line.
void CheckLinkStates(Pass& p) {
  const int64_t wanted = LinkStatesMatch(p.object) ? 1 : 0;
  if (p.object.state != wanted) SetActiveObjectState(p.key, static_cast<int8_t>(wanted), 1);
}

void InLinkObjectBox(Pass& p) {
  ActiveObject& o = p.object;
  const std::string& act = o.state == 1 ? p.act.turn_off_act : p.act.turn_on_act;
  // Runs only while the pending act is set_link_objects_state. The first state link names the
  // object whose entity gives the box, and a missing one gives entity 0.
  if (Field(act, 1) != "set_link_objects_state" || o.state_links.Empty()) return;
  const ActiveObject* reference = active_objects.ActiveObjects.Find(*o.state_links.First());
  const int64_t box = reference ? reference->entity : 0;
  const bool inside =
      IsPointInEntityBox(box, EntityX(o.entity), EntityY(o.entity), EntityZ(o.entity)) != 0;
  // Inside the box asks for off and outside for on.
  const int64_t wanted = inside ? 0 : 1;
  // links_in_line forces one switch even when the state already matches.
  if (o.state == wanted && o.links_in_line == 1) return;
  o.links_in_line = 1;
  o.state = wanted;
  SetLinkedObjectsState(p.key, wanted);
}

void RunSwitching(Pass& p) {
  const std::string& mode = p.act.turn_onoff_by;
  const std::string word = Field(mode, 1);
  if (word == "hero_act") {
    TargetByHero(p);
  } else if (word == "timer") {
    const int64_t frames = IntegerField(mode, 2);
    if (frames >= 1) ToggleByTimer(p, frames);
  } else if (word == "timer_random") {
    const int64_t frames = IntegerField(mode, 2), spread = IntegerField(mode, 3);
    // The mode runs only when frames plus a non-negative spread reach 1. A new random wait is
    // drawn at each reload.
    if (frames + std::max<int64_t>(spread, 0) >= 1) ToggleByTimer(p, frames + rand_upto(spread));
  } else if (word == "day_light_onoff") {
    DayLight(p, false);
  } else if (word == "day_light_and_emis_onoff") {
    DayLight(p, true);
  } else if (word == "check_link_states") {
    CheckLinkStates(p);
  } else if (word == "in_link_obj_b_box") {
    InLinkObjectBox(p);
  }
}

void FollowLinkedEmitter(const ActiveObject& o) {
  // The emitter is moved to the entity plus the offset each pass; a missing effect or freed
  // emitter is skipped.
  if (o.linked_emitter.empty()) return;
  const ParticleEffect* effect = particles.ParticleEffects.Find(o.linked_emitter);
  if (!effect || !IsParticleEmitter(effect->emitter)) return;
  const Vec3& d = o.linked_emitter_offset;
  MoveParticleEmitter2(effect->emitter, EntityX(o.entity) + d[0], EntityY(o.entity) + d[1],
                       EntityZ(o.entity) + d[2], kSpaceWorld);
}

void RunObject(ActiveObject& object, const std::string& key, Actor* hero, Vec3& contact) {
  const ActType& act = act_types.ActTypes.Read(object.act_type);
  // hero_alive is false without a hero. The distance stays infinite without one, so no distance
  // check passes.
  Pass p{object, key, act, hero, hero && hero->life > 0.0f, {}, 0.0f};
  if (const PlacedObject* placed = FindPlacedObject(object.entity)) p.position = placed->position;
  p.hero_distance = hero ? Distance3D(EntityX(object.entity), EntityY(object.entity),
                                      EntityZ(object.entity), hero->x, hero->y, hero->z)
                         : std::numeric_limits<float>::infinity();
  // With delay 2 the countdown goes 2, 1, 0, then -1 reloads it to 2. A delay of 0 keeps it at 0
  // each pass.
  if (--object.activate_countdown < 0) object.activate_countdown = act.activate_delay;
  FollowLinkedEmitter(object);
  if (object.fuse_countdown >= 1) --object.fuse_countdown;
  RunTrigger(p, contact);
  RunSwitching(p);
  // The work countdown falls only while the object is on; below 0 it switches off.
  if (act.work_time >= 1 && object.state == 1 && --object.work_countdown < 0) {
    object.state = 0;
    SetActiveObjectState(key, 0, 1);
  }
}

void ReadClock() {
  ActiveObjectsState& a = active_objects;
  // Rounded half to even, then wrapped into 0 to 86399 for negative times too. -30 gives 86370,
  // which is 23:59.
  const int64_t seconds = ((RoundHalfEven(environment.world_time) % 86400) + 86400) % 86400;
  a.clock_hour = seconds / 3600;
  a.clock_minute = seconds % 3600 / 60;
}

}  // namespace

bool TriggerRunsAction(const std::string& trigger, const std::string& action) {
  // Must list the same pairs RunTrigger dispatches; an unknown trigger gives false.
  if (trigger == "hero_collide" || trigger == "hero_in_bound_box") return action == "damage_hero";
  if (trigger == "hero_close_and_see") return action == "explode_with_damage_radius";
  if (trigger == "hero_close")
    return action == "explode_with_damage_radius" || action == "particles_on_once" ||
           action == "add_pieces_group" || action == "race_point_count" ||
           action == "race_repair_flyer";
  if (trigger == "timer") return action == "self_destroy";
  return false;
}

int64_t FindCollisionContact(int64_t entity1, int64_t entity2, Vec3& point) {
  Map<CollisionContact>& contacts = collisions.CollisionContacts;
  int64_t found = 0;
  // Contacts are keyed by the entity number in decimal, and each record holds one other entity.
  const CollisionContact* c = contacts.Find(std::to_string(entity1));
  if (c && c->other_entity == entity2) {
    point = c->contact_point;
    found = 1;
  }
  c = contacts.Find(std::to_string(entity2));
  if (c && c->other_entity == entity1) {
    point = c->contact_point;
    found = 1;
  }
  // 1 when found, else 0, and point is untouched on 0.
  return found;
}

void UpdateActiveObjectTriggers() {
  ActiveObjectsState& a = active_objects;
  // Cleared once for the whole pass: a target found earlier stays, and no target outlives the
  // objects that could be targeted.
  a.target_object_entity = 0;
  a.target_object_usable = 0;
  a.target_object_act.clear();
  a.target_object_name.clear();
  ReadClock();
  // May be null; RunObject then gives each object an infinite hero distance and no living hero.
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  // Where the last collision trigger touched; its effects appear there.
  Vec3 contact{};

  Map<ActiveObject>& all = a.ActiveObjects;
  for (Map<ActiveObject>::Walk walk(all); ActiveObject* object = walk.Next();)
    if (object->life > 0.0f) RunObject(*object, all.CurrentKey(), hero, contact);
  for (Map<ActiveObject>::Walk walk(all); ActiveObject* object = walk.Next();) {
    // A countdown below 1 is idle. A countdown of 2 falls to 1 in one frame and to 0 in the next,
    // which switches the object on.
    if (!(object->life > 0.0f) || object->deferred_on_countdown < 1) continue;
    if (--object->deferred_on_countdown < 1) SetActiveObjectState(all.CurrentKey(), 1, 1);
  }
  // Stored after every object ran, so each ClockAt in the next frame measures from this frame's
  // minute.
  a.clock_previous_minute = a.clock_hour * 60 + a.clock_minute;
}
