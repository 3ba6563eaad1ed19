/*
 * Station commands that give the hero kSupplyStep of energy or life, then play the act's on sound.
 */
#include "game/activation_supplies.h"

#include "actors/hero_maximum.h"
#include "services/sound_playback.h"
#include "ui/hud.h"

namespace {

constexpr float kSupplyStep = 25.0f;

}  // namespace

void RechargeHeroEnergy(const ActType& act) {
  RechargeHero(kSupplyStep);
  PlayNamedSound(act.sound_on, 0);
}

void RepairHeroLife(const ActType& act) {
  // FlashLifeBar runs only when MendHero returns true.
  if (MendHero(kSupplyStep)) FlashLifeBar();
  PlayNamedSound(act.sound_on, 0);
}
