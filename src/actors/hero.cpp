#include "actors/hero.h"

#include "actors/actor_inventory.h"
#include "actors/enhancements.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"

namespace {

Actor* Hero() { return actors.Actors.Find(actors.hero_actor_name); }

}  // namespace

void NameHero() { actors.hero_actor_name = kHeroActorName; }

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
