/*
 * Switches on a unit's shield. The kind picks a duration from battle_values and a colour, and the
 * colour is packed into the shield material's ambient and emissive colours. Then the shield entity
 * is shown and a sound plays at the unit's cell.
 */
#include "battle/unit_shields.h"

#include <array>
#include <cstdint>

#include "battle/battle_grid.h"
#include "core/colour.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "platform/engine.h"
#include "services/sound_playback.h"

namespace {

constexpr int64_t kAmbient = 2;
constexpr int64_t kEmissive = 3;

struct ShieldKind {
  const char* kind;
  std::array<int64_t, 3> colour;
  // Points to the BattleValues field that holds the kind's duration; it is read through
  // battle_values at activation.
  int64_t BattleValues::*duration;
};

constexpr ShieldKind kShieldKinds[] = {
    {"anti_energy", {0, 200, 50}, &BattleValues::anti_energy_shield},
    {"anti_shock", {0, 50, 255}, &BattleValues::anti_shock_shield},
    {"anti_impact", {200, 0, 0}, &BattleValues::anti_impact_shield},
};

}  // namespace

void ActivateBattleUnitShield(const std::string& unit, const std::string& kind) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  // A running shield is not replaced: shield_time must be back at 0 first.
  if (!u || u->life < 1.0f || u->shield_time != 0) return;
  u->shield_kind = kind;
  for (const ShieldKind& k : kShieldKinds) {
    if (kind != k.kind) continue;
    u->shield_value = battle_values.*k.duration;
    u->shield_time = u->shield_value;
    const int64_t colour = PackColour(k.colour[0], k.colour[1], k.colour[2]);
    SetMaterialColor(u->shield_material, kAmbient, colour);
    SetMaterialColor(u->shield_material, kEmissive, colour);
    u->shield_colour = k.colour;
  }
  HideEntity(u->shield_entity, 0);
  PlayNamedSound3D("droid_shield_on", CellToWorld(static_cast<float>(u->cell_x)), u->height / 2.0f,
                   CellToWorld(static_cast<float>(u->cell_z)), 0);
}
