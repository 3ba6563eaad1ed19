/*
 * Handles the two moments of a shot's hit. PlayShotHit runs in the frame the ray finds something:
 * the ammunition's hit sound, a sound and chips for the hit entity's substance, and a blast at the
 * hit point when the ammunition carries blast damage. ApplyShotHit runs when the finished shot is
 * dealt with: it pushes the hit entity, then offers the shot to every kind of target, each of
 * which checks for itself whether the hit entity is its own. It shows the ammunition's hit
 * emitters only when nothing was destroyed.
 */
#include "actors/shot_hits.h"

#include <algorithm>
#include <string>

#include "actors/actor_damage.h"
#include "actors/explosions.h"
#include "actors/prop_destruction.h"
#include "actors/turret_damage.h"
#include "battle/battle_shot_hits.h"
#include "core/random_geometry.h"
#include "model/active_objects.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/act_types.h"
#include "model/defs/object_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/defs/turret_types.h"
#include "model/defs/weapon_types.h"
#include "model/placed_objects.h"
#include "model/turrets.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"
#include "world/destruction.h"

namespace {

// Every damaged target takes at least this much, so a weak shot or a high turret defence still
// scratches.
constexpr float kLeastDamage = 0.1f;
constexpr float kHitEffectsBack = 0.5f;
constexpr int64_t kPieceFrames = 150;
constexpr int64_t kHitEffectFrames = 100;

void CriticalSound(const Shot& s) {
  if (s.critical == 1) PlayNamedSound("crit_hit_1", 0);
}

// For example 0.04 becomes 0.1, and -3 also becomes 0.1.
float Raised(float d) { return std::max(d, kLeastDamage); }

// One of the sounds of the substance the hit entity is made of; stone and wood chip.
void PlaySubstance(const Shot& s) {
  const PlacedObjectRecord* placed =
      placed_objects.PlacedObjects.Find(std::to_string(s.hit_entity));
  // An entity with no placed-object record, or an empty one, has no substance and makes no sound
  // or chips.
  if (!placed || !*placed) return;
  const std::string& substance = object_types.ObjectTypes.Read((*placed)->object_type).substance;
  if (SoundList* list = sound_light_defs.SubstanceHitSounds.Find(substance)) {
    const int64_t count = list->sounds.Size();
    if (count > 0) {
      // The pick counts down as the list is walked, and the sound where it reaches zero plays;
      // with pick 1 the second sound plays.
      int64_t pick = rand_upto(count - 1);
      for (list->sounds.Reset(); const std::string* sound = list->sounds.Next();)
        if (pick-- == 0) {
          PlayNamedSound3D(*sound, s.pos[0], s.pos[1], s.pos[2], 0);
          break;
        }
    }
  }
  if (substance == "stone" || substance == "wood") {
    for (const char* script : {"exp_smal_piece_1", "exp_smal_piece_2"})
      SpawnParticleEffect("any", script, s.hit_pos[0], s.hit_pos[1], s.hit_pos[2], kPieceFrames, 0);
  }
}

void HitActor(const Shot& s, const AmmoType& ammo) {
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); Actor* actor = all.Next();) {
    if (actor->phys_entity != s.hit_entity) continue;
    const std::string key = all.CurrentKey();
    const float d = Raised(s.damage);
    CriticalSound(s);
    // The shooter's entry adds up all the damage it has dealt this actor, and its kind is
    // overwritten by the latest hit.
    AggressionEntry& by = actor->aggression.FindOrAdd(s.shooter);
    by.damage += d;
    by.kind = s.shooter_kind;
    DamageActor(key, d, ammo.type);
    return;
  }
}

// False when the turret was destroyed.
bool HitTurret(const Shot& s) {
  Map<Turret>& all = turrets.Turrets;
  for (all.Reset(); Turret* turret = all.Next();) {
    // A turret whose life is not above 0 is already down and takes no more hits.
    if (!(turret->life > 0.0f)) continue;
    if (turret->base_entity != s.hit_entity && turret->head_entity != s.hit_entity) continue;
    const std::string key = all.CurrentKey();
    // The turret type's defence comes off first; damage 5 against defence 8 gives -3, raised to
    // 0.1.
    float d = s.damage - turret_types.TurretTypes.Read(turret->turret_type).defence;
    CriticalSound(s);
    d = Raised(d);
    DamageTurret(key, d, "shot", s.critical);
    const Turret* after = all.Find(key);
    // The turret is read again after the damage, and only a turret still present with life below 1
    // counts as destroyed.
    return !after || !(after->life < 1.0f);
  }
  return true;
}

// False when the object was destroyed.
bool HitActiveObject(const Shot& s) {
  Map<ActiveObject>& all = active_objects.ActiveObjects;
  for (all.Reset(); const ActiveObject* object = all.Next();) {
    if (object->entity != s.hit_entity || !(object->life > 0.0f)) continue;
    // Only active objects whose act type is marked destructible take shot damage.
    if (act_types.ActTypes.Read(object->act_type).destructible != 1) continue;
    const float d = Raised(s.damage);
    CriticalSound(s);
    return !ShootActiveObject(all.CurrentKey(), d);
  }
  return true;
}

// False when the prop was destroyed.
bool HitProp(const Shot& s) {
  const DestructibleProp* prop =
      placed_objects.DestructibleProps.Find(std::to_string(s.hit_entity));
  if (!prop) return true;
  const float d = Raised(s.damage);
  CriticalSound(s);
  // A prop the damage does not break stays; one it breaks is removed at once and may set off its
  // own explosion.
  if (!DamageDestructibleProp(s.hit_entity, prop->object_type, d)) return true;
  DestroyPropByShot(s.hit_entity);
  return false;
}

}  // namespace

void PlayShotHit(const Shot& s) {
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(s.ammo);
  if (!ammo.hit_sound.empty()) PlayNamedSound3D(ammo.hit_sound, s.pos[0], s.pos[1], s.pos[2], 0);
  PlaySubstance(s);
  const HitDamageRadius& blast = ammo.hit_damage_radius;
  if (blast.damage > 0.0f)
    ExplodeAtPoint(s.hit_pos[0], s.hit_pos[1], s.hit_pos[2],
                   blast.radius * world_values.world_scale, blast.damage);
}

bool ApplyShotHit(Shot& s) {
  const AmmoType& ammo = weapon_types.AmmoTypes.Read(s.ammo);
  // Where the hit effects appear: just before the hit point, toward the launch point.
  float hx = s.hit_pos[0], hy = s.hit_pos[1], hz = s.hit_pos[2];
  // The point moves 0.5 world units back toward the launch point.
  MoveToward3D(hx, hy, hz, s.start[0], s.start[1], s.start[2], kHitEffectsBack);
  if (ammo.hit_impulse > 0.0f) {
    float ix = s.pos[0], iy = s.pos[1], iz = s.pos[2];
    // Stepping the hit_impulse distance from pos toward the aim point gives a push of that length
    // along the shot's flight.
    MoveToward3D(ix, iy, iz, s.aim[0], s.aim[1], s.aim[2], ammo.hit_impulse);
    ApplyEntityImpulse(s.hit_entity, ix - s.pos[0], iy - s.pos[1], iz - s.pos[2]);
  }

  bool hit_effects = true;
  HitActor(s, ammo);
  // Each target is called before hit_effects is read, so the && never short-circuits and every
  // kind of target is always tried.
  hit_effects = HitTurret(s) && hit_effects;
  hit_effects = HitActiveObject(s) && hit_effects;
  hit_effects = HitProp(s) && hit_effects;
  const int64_t scene = world_values.scene_type;
  // Battle units take shot damage only in the two battle scenes.
  if (scene == kSceneSmallBattle || scene == kSceneBigBattle) DamageBattleUnitByShot(s);

  if (!hit_effects) return false;
  AmmoType* effects = weapon_types.AmmoTypes.Find(s.ammo);
  // Ammunition with no record here shows no hit effects but still counts as a hit that destroyed
  // nothing.
  if (!effects) return true;
  for (effects->hit_emitter.Reset(); const std::string* script = effects->hit_emitter.Next();) {
    if (script->empty() || *script == "none") continue;
    SpawnParticleEffect("any", *script, hx, hy, hz, kHitEffectFrames, 0);
  }
  return true;
}
