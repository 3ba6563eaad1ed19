/*
 * Gathers the physics engine's collisions once per frame and reacts to them. UpdateCollisions
 * clears the pair list and the contact map, then walks each reported pair. For each pair it
 * records the pair, stores the contact point under the first entity, and reads the applied impulse
 * for the collision sound. In race scenes it also passes the pair to RaceCrash. Grenades are
 * checked only after the loop, once the pair list holds the whole frame.
 */
#include "actors/world_collisions.h"

#include <cmath>
#include <string>

#include "actors/actor_damage.h"
#include "core/vec3.h"
#include "defs/engine_config.h"
#include "model/actors.h"
#include "model/actors_per_frame.h"
#include "model/collisions.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/object_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/live_grenades.h"
#include "model/placed_objects.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/sound_playback.h"
#include "world/active_objects.h"

namespace {

constexpr int64_t kRaceHitSoundDelay = 5;
constexpr int64_t kRaceHitEffectFrames = 100;
constexpr float kRaceDamageSpeed = 1.0f;
constexpr float kRacePushSpeed = 10.0f;

// One sound of the list, picked at random.
const std::string* PickSound(SoundList& list) {
  // The pick counts down as the list is walked, so a pick of 2 returns the third sound; a pick
  // past the list's end gives nullptr.
  int64_t pick = rand_upto(list.sounds.Size() - 1);
  for (list.sounds.Reset(); const std::string* sound = list.sounds.Next();)
    if (pick-- == 0) return sound;
  return nullptr;
}

// A strong enough collision starts the sound countdown whoever collided; a placed object with a
// collide sound type sounds.
void CollisionSound(int64_t first, float strength) {
  CollisionsState& c = collisions;
  // The countdown is shared by all collisions, so within collide_snd_add_delay frames of one sound
  // no other collision sounds, even for objects without a sound type.
  if (!(strength > engine_config.collide_snd_min_impulse) || c.collide_sound_countdown != 0) return;
  c.collide_sound_countdown = engine_config.collide_snd_add_delay;
  // Placed objects are keyed by their entity number written as a string.
  const PlacedObjectRecord* placed = placed_objects.PlacedObjects.Find(std::to_string(first));
  if (!placed || !*placed) return;
  const std::string& kind =
      object_types.ObjectTypes.Read((*placed)->object_type).collide_sound_type;
  if (kind.empty()) return;
  SoundList* list = sound_light_defs.CollideSoundTypes.Find(kind);
  if (!list || list->sounds.Empty()) return;
  if (const std::string* sound = PickSound(*list))
    PlayNamedSound3D(*sound, EntityX(first), EntityY(first), EntityZ(first), 0);
}

// The racing flyer loses speed at every collision of its body; where its body is the first of a
// pair it is also hurt, sparks fly and a fast flyer bounces off.
void RaceCrash(int64_t first, int64_t second) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero || hero->phys_entity == 0 || !IsEntity(hero->phys_entity)) return;
  const int64_t body = hero->phys_entity;
  if (first != body && second != body) return;
  HeroMotionState& h = hero_motion;
  // The speed is lowered before the damage is computed: a speed of 3 with a delta of 1 deals
  // collide_dmg_race × 2.
  h.hero_speed -= engine_config.actor_cam_speed_delta;
  if (h.hero_speed < 0.0f) h.hero_speed = 0.0f;
  // The map holds a contact under the body's key only when the body was the first entity of some
  // pair this frame; otherwise only the speed loss applies.
  const CollisionContact* contact = collisions.CollisionContacts.Find(std::to_string(body));
  if (!contact) return;
  const Vec3 point = contact->contact_point;
  if (h.hero_speed > kRaceDamageSpeed)
    DamageActor(actors.hero_actor_name,
                actor_types.ActorTypes.Read(hero->actor_type).collide_dmg_race * h.hero_speed,
                "impact");
  // A contact point whose components sum to 0 shows no effects, plays no sound and gives no push.
  if (point[0] + point[1] + point[2] == 0.0f) return;
  for (const char* script : {"race_spark_hit_1", "race_smoke_hit_1"})
    SpawnParticleEffect("any", script, point[0], point[1], point[2], kRaceHitEffectFrames, 0);
  CollisionsState& c = collisions;
  // The countdown is reset to 5 after each sound, so the next hit sound plays on the fifth
  // spark-producing crash after it.
  if (c.race_hit_sound_countdown > 0) --c.race_hit_sound_countdown;
  if (c.race_hit_sound_countdown == 0) {
    static const char* const kSounds[] = {"hit_def_1", "hit_def_2", "hit_def_3"};
    PlayNamedSound(kSounds[rand_upto(2)], 0);
    c.race_hit_sound_countdown = kRaceHitSoundDelay;
  }
  const float speed = actors_frame.hero_speed_effective;
  if (!(speed > kRacePushSpeed)) return;
  // The push points from the contact toward the body, scaled by the effective speed: a body 2
  // units along x from the point at speed 12 gets an x impulse of 24.
  c.impulse_x = (EntityX(body) - point[0]) * speed;
  c.impulse_y = (EntityY(body) - point[1]) * speed;
  c.impulse_z = (EntityZ(body) - point[2]) * speed;
  ApplyEntityImpulse(body, c.impulse_x, c.impulse_y, c.impulse_z);
}

bool Touches(int64_t entity) {
  List<ContactPair>& pairs = collisions.ContactPairs;
  for (pairs.Reset(); const ContactPair* pair = pairs.Next();)
    if (pair->first_entity == entity || pair->second_entity == entity) return true;
  return false;
}

// A grenade whose entity is gone leaves the list; one that touches anything explodes in its
// object's next update, unless only its own fuse may set it off.
void CheckLiveGrenades() {
  List<LiveGrenade>& all = live_grenades.LiveGrenades;
  for (all.Reset(); const LiveGrenade* g = all.Next();) {
    if (!IsEntity(g->entity)) {
      // Removing during the walk relies on the list's own current position.
      all.DeleteCurrent();
      continue;
    }
    if (g->timer_only != 0 || !Touches(g->entity)) continue;
    EndActiveObjectFuse(g->active_object);
    all.DeleteCurrent();
  }
}

}  // namespace

void UpdateCollisions() {
  CollisionsState& c = collisions;
  // This countdown runs down even while the start delay holds the rest of the step back.
  if (c.collide_sound_countdown > 0) --c.collide_sound_countdown;
  if (CountDownCollisionStartDelay()) return;

  // Both containers hold only this frame's collisions, so readers never see older contacts.
  c.CollisionContacts.Clear();
  c.ContactPairs.Clear();
  const bool race = world_values.scene_type == kSceneRace;
  ExamineWorldCollisions(1);
  while (NextWorldCollision()) {
    const int64_t first = FirstWorldCollisionEntity(), second = SecondWorldCollisionEntity();
    c.ContactPairs.Append() = {first, second};
    WorldCollisionContact();
    // A later pair with the same first entity overwrites the earlier contact.
    c.CollisionContacts.FindOrAdd(std::to_string(first)) = {second, {GetX(), GetY(), GetZ()}};
    // From here on GetX/GetY/GetZ return the impulse rather than the contact point.
    WorldCollisionAppliedImpulse();
    // The signed sum: opposite components cancel out.
    CollisionSound(first, std::fabs(GetX() + GetY() + GetZ()));
    if (race) RaceCrash(first, second);
  }
  CheckLiveGrenades();
}

void WatchLiveGrenade(const std::string& active_object, int64_t entity, int8_t timer_only) {
  live_grenades.LiveGrenades.Append() = {active_object, entity, timer_only};
}

void ClearCollisions() {
  collisions.ContactPairs.Clear();
  collisions.CollisionContacts.Clear();
  live_grenades.LiveGrenades.Clear();
}
