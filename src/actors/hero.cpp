/*
 * Looks the hero up in Actors by hero_actor_name on every call, so each procedure does nothing
 * when the scene has no hero. They set its spawn point, stock and refill its life, energy and
 * artefacts, and raise its shield through the inventory and the enhancements.
 */
#include "actors/hero.h"

#include "actors/actor_inventory.h"
#include "actors/enhancements.h"
#include "core/data_file.h"
#include "model/defs/actor_types.h"
#include "model/defs/weapon_types.h"
#include "platform/engine.h"
#include "services/sound_playback.h"

namespace {

constexpr const char* kShieldItem = "droid_shield_1";

Actor* Hero() { return actors.Actors.Find(actors.hero_actor_name); }

}  // namespace

void NameHero() { actors.hero_actor_name = kHeroActorName; }

const Actor* FindHero() { return Hero(); }

void SetHeroSpawnPoint(float x, float y, float z) {
  actors.actor_spawn_x = x;
  actors.actor_spawn_y = y;
  actors.actor_spawn_z = z;
}

void StockNewHero(int64_t artefacts, const std::string& grenade_type, int64_t grenade_count) {
  Actor* hero = Hero();
  if (!hero) return;
  hero->artefacts = artefacts;
  AddGrenades(grenade_type, grenade_count);
  const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
  hero->life = static_cast<float>(type.life_max) + EnhancementBonus("max_health");
  hero->energy = static_cast<float>(type.energy_max) + EnhancementBonus("max_energy");
}

void AddHeroArtefacts(int64_t count) {
  if (Actor* hero = Hero()) hero->artefacts += count;
}

void RestoreHeroLife() {
  if (Actor* hero = Hero())
    hero->life = static_cast<float>(actor_types.ActorTypes.Read(hero->actor_type).life_max);
}

void SpendHeroEnergy(float amount) {
  if (Actor* hero = Hero()) hero->energy -= amount;
}

void RaiseHeroShield() {
  Actor* hero = Hero();
  // The conditions run in this order, so UseHeroItem, tested last, takes a shield item only when a
  // hero exists and its shield is lowered.
  if (!hero || hero->shield_off != 1 || !UseHeroItem(kShieldItem)) return;
  hero->shield_off = 0;
  HideEntity(hero->shield_entity, 0);
  PlayNamedSound("droid_shield_on", 0);
  const int64_t work_time = weapon_types.ShieldTypes.Read(kShieldItem).work_time;
  // work_time / 100 is integer division, done before the bonus applies: with work_time 250 and a
  // bonus of 20, the time is 250 + 2 × 20 = 290.
  hero->shield_time =
      RoundHalfEven(static_cast<float>(work_time) +
                    static_cast<float>(work_time / 100) * EnhancementBonus("shield_time"));
}
