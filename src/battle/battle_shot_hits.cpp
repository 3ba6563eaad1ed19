/*
 * Applies a hit shot's damage to the unit it struck: HitUnit finds the unit by its entity,
 * DamageBattleUnitByShot sets its hit flash, stun and life and destroys it at 0, and
 * TakeUnitHitFlash clears the flash flag that the damage set.
 */
#include "battle/battle_shot_hits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_units.h"
#include "battle/unit_destruction.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/weapon_types.h"
#include "platform/engine.h"
#include "services/world_labels.h"

namespace {

// The first unit with life 1 or more, other than the shooter, whose base entity or top entity is
// the shot's hit_entity; a top_entity of 0 or less never matches. key receives the unit's map key.
BattleUnit* HitUnit(const Shot& shot, std::string& key) {
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); BattleUnit* u = units.Next();) {
    if (u->life < 1.0f || units.CurrentKey() == shot.shooter) continue;
    if (u->base_entity == shot.hit_entity ||
        (u->top_entity > 0 && u->top_entity == shot.hit_entity)) {
      key = units.CurrentKey();
      return u;
    }
  }
  return nullptr;
}

}  // namespace

void DamageBattleUnitByShot(const Shot& shot) {
  // A shooter no longer in the battle reads as zeros: its shots deal the least damage, 1.
  const BattleUnit& shooter = battle_units.BattleUnits.Read(shot.shooter);
  const float shooter_life = static_cast<float>(RoundHalfEven(shooter.life));
  const std::string shooter_type = shooter.droid_type;
  std::string key;
  BattleUnit* t = HitUnit(shot, key);
  if (!t) return;

  const AmmoType& ammo = weapon_types.AmmoTypes.Read(shot.ammo);
  const GunType& gun = weapon_types.GunTypes.Read(shot.gun);
  t->hit_flash = 1;
  if (ammo.type == "electro")
    t->emi_stun = battle_values.electro_stun_frames + RollSigned(battle_values.electro_stun_spread);
  const NameValue& bonus = combat_droid_types.CombatDroidTypes.Read(shooter_type).bonus_damage;
  // The bonus applies only when its name equals the target's droid type; an empty name never does.
  const float factor = !bonus.name.empty() && bonus.name == t->droid_type ? bonus.value : 1.0f;
  const float base = (gun.damage + ammo.add_damage) * factor;
  // Example: gun 10 plus ammo 2 with a bonus of 1.5 gives a base of 18; against defence 6 that is
  // 12, plus a signed roll scaled by 1.8.
  float d = base - t->defence + RollSignedFloat(base / 10.0f);
  if (shot.critical == 1) d *= RollFloat(2.5f);
  // The shooter's rounded life multiplies the damage: 12 from a shooter of life 3 becomes 36, and
  // any result below 1 becomes 1.
  d = std::max(d * shooter_life, 1.0f);

  t->life -= d;
  t->title_dirty = 1;
  if (t->life < 1.0f) t->life = 0.0f;
  t->last_hit_type = ammo.type;
  if (battle_values.show_battle_damage == 1) {
    CreateWorldLabel(EntityX(t->base_entity) + RollSignedFloat(1.0f), t->height,
                     EntityZ(t->base_entity) + RollSignedFloat(1.0f),
                     "-" + std::to_string(RoundHalfEven(d)),
                     shot.critical == 1 ? PackColour(255, 255, 0) : PackColour(255, 0, 0));
  }
  // Only a unit whose life was clamped to 0 above is destroyed here.
  if (FloatToInt(t->life) < 1) DestroyBattleUnit(key);
}

bool TakeUnitHitFlash(const std::string& unit) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u || u->hit_flash != 1) return false;
  u->hit_flash = 0;
  return true;
}
