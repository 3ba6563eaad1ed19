#include "game/activation_supplies.h"

#include <algorithm>

#include "actors/hero_maximum.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/hero_actions.h"
#include "services/sound_playback.h"

namespace {

constexpr float kSupplyStep = 25.0f;

}  // namespace

void RechargeHeroEnergy(const ActType& act) {
  if (Actor* hero = actors.Actors.Find(actors.hero_actor_name)) {
    const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
    hero->energy = std::min(hero->energy + kSupplyStep, HeroEnergyMaximum(type));
  }
  PlayNamedSound(act.sound_on, 0);
}

void RepairHeroLife(const ActType& act) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (hero && hero->life > 0.0f) {
    const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
    hero->life = std::min(hero->life + kSupplyStep, HeroLifeMaximum(type));
    hero_actions.repair_flash_timer = 20;
  }
  PlayNamedSound(act.sound_on, 0);
}
