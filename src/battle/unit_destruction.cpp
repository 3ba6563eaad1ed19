#include "battle/unit_destruction.h"

#include <vector>

#include "actors/explosions.h"
#include "battle/battle_grid.h"
#include "battle/turn_order.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "services/sound_playback.h"
#include "world/debris_pieces.h"

namespace {

// Destroyed units are parked out of sight.
constexpr float kParkX = 10000.0f;
constexpr int64_t kFallingPartBody = 5;

// Parts that fall off leave their mount first, so that they fall where the unit stood.
std::vector<int64_t> DropParts(BattleUnit& u) {
  std::vector<int64_t> fallen;
  for (u.parts.Reset(); const DroidPart* part = u.parts.Next();) {
    if (rand_upto(10) <= 5) continue;
    const int64_t handle = EntityID(part->entity);
    DetachEntityObject(u.top_entity, handle);
    DetachEntityObject(u.node, handle);
    fallen.push_back(part->entity);
  }
  return fallen;
}

void ParkModels(const BattleUnit& u) {
  if (u.base_entity > 0) MoveEntity2(u.base_entity, kParkX, 0.0f, 0.0f, kSpaceWorld);
  if (u.top_entity > 0) MoveEntity2(u.top_entity, kParkX, 0.0f, 0.0f, kSpaceWorld);
  if (u.node > 0) MoveNode2(u.node, kParkX, 0.0f, 0.0f, kSpaceWorld);
}

// Loose pieces thrown up from the effect point, each with a chance of 9 in 11.
void ThrowPieces(const BattleUnit& u, const CombatDroidType& t, float wx, float wy, float wz) {
  const EngineConfig& c = engine_config;
  const int64_t spread = RoundHalfEven(u.height / 2.0f);
  for (const std::string& name : t.destr_pieces) {
    if (rand_upto(10) <= 1) continue;
    const ObjectType& type = object_types.ObjectTypes.Read(name);
    const int64_t e = CreateObjectEntity(name, -1, 0);
    const float scale = type.pre_scale * world_values.world_scale * battle_values.battle_cell_size;
    ScaleEntity2(e, scale, scale, scale, kSpaceWorld);
    const float x = wx + static_cast<float>(RollSigned(spread));
    const float z = wz + static_cast<float>(RollSigned(spread));
    MoveEntity2(e, x, wy * 2.2f, z, kSpaceWorld);
    CreateEntityBody3(e, type.phys_type, type.phys_weight, 0.1f, 1.0f);
    const float ix = static_cast<float>(rand_upto(RoundHalfEven(c.cdrd_dstr_piece_add_xz_imp)));
    const float iz = static_cast<float>(rand_upto(RoundHalfEven(c.cdrd_dstr_piece_add_xz_imp)));
    ApplyEntityImpulse(e, ix, c.cdrd_dstr_piece_add_y_imp, iz);
    // A piece's flickering light and particle lines come with the lights and particle effects.
  }
}

}  // namespace

void DestroyBattleUnit(const std::string& unit) {
  BattleUnit* found = battle_units.BattleUnits.Find(unit);
  if (!found) return;
  BattleUnit& u = *found;
  const CombatDroidType& t = combat_droid_types.CombatDroidTypes.Read(u.droid_type);
  u.life = 0.0f;

  float bx = 0.0f, by = 0.0f, bz = 0.0f;
  if (u.base_entity > 0 && IsEntity(u.base_entity)) {
    bx = EntityX(u.base_entity);
    by = EntityY(u.base_entity);
    bz = EntityZ(u.base_entity);
  }
  const std::vector<int64_t> fallen = DropParts(u);
  ParkModels(u);
  if (IsBattleCell(u.cell_x, u.cell_z)) battle_grid.BattleGrid(u.cell_x, u.cell_z) = 0;
  for (int64_t part : fallen) CreateEntityBody3(part, kFallingPartBody, 1.0f, 0.1f, 0.7f);
  // Their removal after cdrd_dstr_ent_del_by_time frames comes with the timed removals.

  if (u.shield_entity > 0) FreeEntity(u.shield_entity);
  u.shield_entity = 0;
  RemoveFromTurnOrder(u.unit_number);

  const float wx = CellToWorld(u.world_x), wy = u.height / 2.0f, wz = CellToWorld(u.world_z);
  if (!t.destr_sound.empty()) PlayNamedSound3D(t.destr_sound, wx, wy, wz, 0);
  // The explosion effects, scorch marks, endless emitters, the flash and the wreck models come
  // with the particle effects, the short-lived object entities and the temporary lights.
  if (!t.destr_pieces_group.empty())
    SpawnDebrisPieces(t.destr_pieces_group, wx, 1.0f, wz, world_values.world_scale);
  ThrowPieces(u, t, wx, wy, wz);
  if (t.destr_act[0] == "explode_with_damage_radius")
    ExplodeAtPoint(bx, by, bz, t.destr_act_radius * world_values.world_scale, t.destr_act_damage);
}
