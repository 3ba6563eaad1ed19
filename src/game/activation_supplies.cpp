#include "game/activation_supplies.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/actors.h"
#include "model/defs/actor_types.h"
#include "model/hero_actions.h"
#include "model/screen_effects.h"
#include "services/sound_playback.h"

namespace {

constexpr float kSupplyStep = 25.0f;

// The hero's type maximum raised by what the enhancement screen bought, as the actor update
// holds it; a cap without the bonus would take the bought part away.
float RaisedMaximum(int64_t type_maximum, const char* property) {
  const float bonus = screen_effects.EnhancementLevels.Read(property).value;
  return static_cast<float>(type_maximum + RoundHalfEven(bonus));
}

}  // namespace

void RechargeHeroEnergy(const ActType& act) {
  if (Actor* hero = actors.Actors.Find(actors.hero_actor_name)) {
    const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
    hero->energy =
        std::min(hero->energy + kSupplyStep, RaisedMaximum(type.energy_max, "max_energy"));
  }
  PlayNamedSound(act.sound_on, 0);
}

void RepairHeroLife(const ActType& act) {
  Actor* hero = actors.Actors.Find(actors.hero_actor_name);
  if (hero && hero->life > 0.0f) {
    const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
    hero->life = std::min(hero->life + kSupplyStep, RaisedMaximum(type.life_max, "max_health"));
    hero_actions.repair_flash_timer = 20;
  }
  PlayNamedSound(act.sound_on, 0);
}
