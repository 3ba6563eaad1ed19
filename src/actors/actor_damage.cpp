/*
 * Turns a raw hit into lost life and keeps the HUD's hit feedback. DamageActor takes the damage
 * through flat or percentage armour first, then the raised shield's percentage, and finally a
 * floor. The hero's life stops at zero and its hit starts feedback, while another actor at zero
 * dies. Hit feedback writes the shared danger icon list and overlay counter, which the HUD's
 * per-frame calls then run down.
 */
#include "actors/actor_damage.h"

#include <algorithm>

#include "actors/actor_death.h"
#include "actors/enhancements.h"
#include "model/actors.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "model/interface_assets.h"

namespace {

constexpr int64_t kIconFrames = 50;
constexpr float kIconAlpha = 200.0f;

bool IsGunDamage(const std::string& type) {
  return type == "laser" || type == "bullet" || type == "rocket";
}

bool IsElementDamage(const std::string& type) {
  return type == "water" || type == "fire" || type == "frost" || type == "electro" ||
         type == "nuclear";
}

// The percentage of the damage the raised shield absorbs; 0 when it is down or does not stop the
// type.
float ShieldAbsorption(const Actor& actor, const std::string& damage_type) {
  // A nonzero shield_off means the shield is down, which is how creation leaves it.
  if (actor.shield_off != 0) return 0.0f;
  ShieldType* shield = weapon_types.ShieldTypes.Find(actor.shield_type);
  if (!shield) return 0.0f;
  for (shield->damage_type.Reset(); std::string* stopped = shield->damage_type.Next();)
    if (*stopped == damage_type) return shield->defence;
  return 0.0f;
}

float AfterArmour(bool hero, float defence, float d, const std::string& type) {
  // Other actors only subtract their type's flat defence, and only from laser, bullet or rocket
  // damage.
  if (!hero) return IsGunDamage(type) ? d - defence : d;
  // Bought gun defence counts a tenth per point: defence 2 with a bonus of 30 takes 5 off each gun
  // hit.
  if (IsGunDamage(type)) return d - (defence + EnhancementBonus("gun_defence") / 10.0f);
  // Element defence is a percentage of the hit: a bonus of 25 turns 40 into 30.
  if (IsElementDamage(type)) return d - d * EnhancementBonus("elements_defence") / 100.0f;
  if (type == "impact") return d - defence;
  return d;
}

// The hero's hit feedback: the overlay, the substance and the warning icon of the type.
void HeroHitFeedback(const std::string& type) {
  // Every hit restarts the overlay at 50 frames; an impact switches it off instead, and unlisted
  // types keep it without an icon.
  actors.underwater_alpha = 50;
  actors.hero_in_substance.clear();
  const InterfaceAssetsState& a = interface_assets;
  int64_t icon = -1;
  if (type == "water") {
    icon = a.sprite_danger_ico_water;
    actors.hero_in_substance = "water";
  } else if (type == "impact") {
    actors.underwater_alpha = 0;
    return;
  } else if (type == "fire") {
    icon = a.sprite_danger_ico_fire;
  } else if (type == "electro") {
    icon = a.sprite_danger_ico_electro;
  } else if (type == "frost") {
    icon = a.sprite_danger_ico_frost;
  } else if (type == "nuclear") {
    icon = a.sprite_danger_ico_nuclear;
  } else if (type == "explosive") {
    icon = a.sprite_danger_ico_explosive;
  } else {
    return;
  }
  AddDangerIcon(icon, kIconFrames);
}

}  // namespace

void DamageActor(const std::string& name, float amount, const std::string& damage_type) {
  if (arrival.arrival_kind != kArrivalNone) return;
  Actor* actor = actors.Actors.Find(name);
  if (!actor || !(actor->life > 0.0f)) return;
  const bool hero = name == actors.hero_actor_name;
  const float absorbed = ShieldAbsorption(*actor, damage_type);
  const float defence = actor_types.ActorTypes.Read(actor->actor_type).defence;
  float d = AfterArmour(hero, defence, amount, damage_type);
  // The shield takes its percentage of what armour left: 20 with defence 25 leaves 15.
  if (absorbed > 0.0f) d -= absorbed * d / 100.0f;
  // The floor makes every hit cost some life, even when armour exceeds the damage.
  if (d < 0.1f) d = 0.1f;
  actor->life -= d;
  if (hero) {
    if (actor->life < 0.0f) actor->life = 0.0f;
    actor->under_fire = engine_config.actor_max_under_fire;
    HeroHitFeedback(damage_type);
    return;
  }
  if (actor->life <= 0.0f) {
    actor->life = 0.0f;
    KillActor(name);
  }
}

void AddDangerIcon(int64_t sprite, int64_t frames) {
  List<DangerIcon>& icons = actors.DangerIcons;
  for (icons.Reset(); DangerIcon* icon = icons.Next();) {
    // A repeated icon is extended and made fully visible again rather than shown twice.
    if (icon->sprite == sprite) {
      icon->frames += frames;
      icon->alpha = kIconAlpha;
      return;
    }
  }
  icons.Append() = {sprite, frames, kIconAlpha};
}

void AgeDangerIcons() {
  List<DangerIcon>& icons = actors.DangerIcons;
  for (icons.Reset(); DangerIcon* icon = icons.Next();) {
    if (--icon->frames > 0) {
      // Over the last 15 frames alpha drops 10 a frame, clamped at 0.
      if (icon->frames < 15) icon->alpha = std::max(0.0f, icon->alpha - 10.0f);
    } else {
      icons.DeleteCurrent();
    }
  }
}

void RunDownDamageOverlay() {
  if (actors.underwater_alpha > 0) --actors.underwater_alpha;
}
