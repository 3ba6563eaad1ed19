#include "actors/carried_object.h"

#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "services/sound_playback.h"

namespace {

constexpr int64_t kBlendTranslucent = 3;

struct Direction {
  float x, y, z;
};

// From the body to the carry point.
Direction CarryDirection(const Actor& hero) {
  const int64_t point = hero.carry_point, body = hero.model_entity;
  return {EntityX(point) - EntityX(body), EntityY(point) - EntityY(body),
          EntityZ(point) - EntityZ(body)};
}

// The object leaves the catcher pushed along the direction by the impulse factor, in its own
// material again; the gun waits half again its delay.
void LetGo(Actor& hero, const Direction& d, float impulse) {
  const int64_t carried = hero.carried_entity;
  // An explosion or a timed removal may have freed the object while it was carried.
  if (IsEntity(carried)) {
    SetEntityMaterial(carried, MaterialID(number_pools.pick_highlight_material));
    ApplyEntityImpulse(carried, d.x * impulse, d.y * impulse, d.z * impulse);
  }
  hero.carried_entity = 0;
  ActorWeaponSlot& first = hero.weapons[0];
  first.reload =
      RoundHalfEven(static_cast<float>(weapon_types.GunTypes.Read(first.gun).delay) * 1.5f);
}

// The energy ran out: the object falls with a push away from the body. The direction is kept
// with its height reversed.
void DropCarriedObject(Actor& hero) {
  ActorsState& a = actors;
  a.carry_release_impulse = engine_config.carry_object_release_imp;
  PlayNamedSound3D("gravi_catcher_throw", hero.x, hero.y, hero.z, 0);
  const Direction d = CarryDirection(hero);
  a.throw_dir_x = d.x;
  a.throw_dir_y = -d.y;
  a.throw_dir_z = d.z;
  LetGo(hero, d, a.carry_release_impulse);
}

}  // namespace

void CarryHeroObject(Actor& hero) {
  if (hero.carried_entity < 1) return;
  const int64_t point = hero.carry_point;
  MoveEntity2(hero.carried_entity, EntityX(point), EntityY(point), EntityZ(point), kSpaceWorld);
  if (hero.energy > 0.0f) hero.energy -= engine_config.energy_carry_obj_fall_speed;
  if (!(hero.energy > 0.0f)) DropCarriedObject(hero);
}

void CatchHeroObject(int64_t entity) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (!hero) return;
  hero->carried_entity = entity;
  const int64_t kept = number_pools.pick_highlight_material;
  const int64_t carry = number_pools.carry_material;
  FetchEntityMaterial(entity, kept);
  CopyMaterial(kept, carry);
  MaterialBlendingMode(carry, kBlendTranslucent);
  SetMaterialColor(carry, 0, PackColour(255, 255, 255, engine_config.carry_object_trans));
  SetEntityMaterial(entity, MaterialID(carry));
  PlayNamedSound3D("gravi_catcher_catch", hero->x, hero->y, hero->z, 0);
}

void ThrowCarriedObject(float impulse) {
  Actor* found = actors.Actors.Find(actors.hero_actor_name);
  if (!found) return;
  Actor& hero = *found;
  ActorsState& a = actors;
  a.carry_release_impulse = impulse;
  const Direction d = CarryDirection(hero);
  a.throw_dir_x = d.x;
  a.throw_dir_y = d.y;
  a.throw_dir_z = d.z;
  LetGo(hero, d, impulse);
  PlayNamedSound3D("gravi_catcher_throw", hero.x, hero.y, hero.z, 0);
}
