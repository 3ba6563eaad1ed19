#include "battle/unit_destruction.h"

#include <vector>

#include "actors/explosions.h"
#include "actors/timed_removals.h"
#include "battle/battle_grid.h"
#include "battle/turn_order.h"
#include "core/body_groups.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/object_entities.h"
#include "scene/particles.h"
#include "scene/placed_objects.h"
#include "scene/ring_objects.h"
#include "scene/type_lights.h"
#include "services/sound_playback.h"
#include "world/debris_pieces.h"
#include "world/physics_object_effects.h"

namespace {

// Destroyed units are parked out of sight.
constexpr float kParkX = 10000.0f;
// The field's ground: the plane y = 0, on which the grid and the scorch marks lie.
constexpr float kFieldGround = 0.0f;
constexpr int64_t kExplosionFrames = 200;
constexpr float kScorchLift = 0.01f;
constexpr int64_t kWreckTilt = 3;
constexpr float kPieceRise = 2.2f;

// A body of what a droid leaves starts on the ground or above it, in the droids' group: the droid
// stands sunk into the field (its base height is below the ground), its wrecks lie tilted and a
// wheel hangs turned as it rolled.
void ReadyBody(int64_t e) {
  RaiseAboveGround(e, kFieldGround);
  EntityBodyGroup(e, kDroidBodies);
}

// Where the explosions, the fires and the debris go: at the middle of the droid's cell, half its
// height up. A commander hovers beside the field, its world_x and world_y its world x and z (and
// its world_z its height): taken as cells, they would put its destruction thousands of units off
// the field, its debris falling where there is no ground.
Vec3 EffectPoint(const BattleUnit& u) {
  const float wy = u.height / 2.0f;
  if (u.droid_type == kCommanderType) return {u.world_x, wy, u.world_y};
  return {CellToWorld(u.world_x), wy, CellToWorld(u.world_z)};
}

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

// The explosions, the scorch marks on the ground and the fires that burn on at the wreck.
void Explode(const CombatDroidType& t, const Vec3& w) {
  const float ws = world_values.world_scale;
  for (const NameValue& e : t.destr_exp)
    SpawnParticleEffect("any", e.name, w[0], w[1] + e.value * ws, w[2], kExplosionFrames, 0);
  for (const NameValue& s : t.destr_shadow) {
    const int64_t e = CreateRingObjectEntity(s.name);
    MoveEntity2(e, w[0], kScorchLift, w[2], kSpaceWorld);
    RotateEntity2(e, 0.0f, static_cast<float>(rand_upto(360)), 0.0f, kSpaceWorld);
    ScaleEntity2(e, s.value * ws, 1.0f, s.value * ws, kSpaceWorld);
  }
  // The emitters' heights are their own: a fire burns on the ground whatever stood there.
  for (const NamePointText& e : t.destr_emitter) {
    if (e.text == "rnd") {
      const float x = static_cast<float>(RollSigned(RoundHalfEven(e.x)));
      const float y = static_cast<float>(RollSigned(RoundHalfEven(e.y)));
      const float z = static_cast<float>(RollSigned(RoundHalfEven(e.z)));
      SpawnParticleEffect("any", e.name, w[0] + x, y, w[2] + z, -1, 0);
    } else {
      SpawnParticleEffect("any", e.name, w[0] + e.x, e.y, w[2] + e.z, -1, 0);
    }
  }
}

// The wreck models keep the droid's heading with a small random tilt; shots and explosions treat
// them like any other placed object until they are removed.
void LeaveWrecks(const BattleUnit& u, const CombatDroidType& t, const Vec3& b) {
  const float ws = world_values.world_scale;
  for (const NamePoint& wreck : t.destr_entity) {
    const ObjectType& type = object_types.ObjectTypes.Read(wreck.name);
    const int64_t e = CreateRingObjectEntity(wreck.name);
    ScaleEntity2(e, ws, ws, ws, kSpaceWorld);
    const float x = b[0] + wreck.x, z = b[2] + wreck.z;
    MoveEntity2(e, x, b[1] + wreck.y, z, kSpaceWorld);
    const float pitch = static_cast<float>(RollSigned(kWreckTilt));
    const float roll = static_cast<float>(RollSigned(kWreckTilt));
    RotateEntity2(e, pitch, u.body_yaw, roll, kSpaceWorld);
    ReadyBody(e);
    CreateEntityBody3(e, type.phys_type, type.phys_weight, type.phys_elast, type.phys_frict);
    AddTimedRemoval(e, engine_config.cdrd_dstr_ent_del_by_time);
    RegisterPlacedObject(wreck.name, e, x / ws, EntityY(e) / ws, z / ws, 0.0f, u.body_yaw, 0.0f,
                         1.0f, 1.0f, 1.0f, 1);
  }
}

// A piece's light and smoke follow it while it flies, for as long as the wrecks stay.
void FollowPiece(int64_t e, const ObjectType& type, const Vec3& w) {
  const float ws = world_values.world_scale;
  const int64_t lifetime = engine_config.cdrd_dstr_ent_del_by_time;
  const bool moving = type.phys_type > 1;
  if (!type.din_light.empty() && type.din_light != "none") {
    const int64_t light = CreateFlickerLight(type.din_light, w[0] / ws + type.din_light_offset[0],
                                             w[1] / ws + type.din_light_offset[1],
                                             w[2] / ws + type.din_light_offset[2]);
    if (moving) AttachLightToBody(e, light, lifetime);
  }
  for (const std::string& entry : type.particles) {
    const int64_t emitter =
        SpawnParticleEffect("any", Field(entry, 1), w[0], w[1] * kPieceRise, w[2], -1, 0);
    if (moving) AttachEmitterToBody(e, emitter, lifetime);
  }
}

// Loose pieces thrown up from the effect point, each with a chance of 9 in 11.
void ThrowPieces(const BattleUnit& u, const CombatDroidType& t, const Vec3& w) {
  const EngineConfig& c = engine_config;
  const int64_t spread = RoundHalfEven(u.height / 2.0f);
  for (const std::string& name : t.destr_pieces) {
    if (rand_upto(10) <= 1) continue;
    const ObjectType& type = object_types.ObjectTypes.Read(name);
    const int64_t e = CreateObjectEntity(name, -1, 0);
    const float scale = type.pre_scale * world_values.world_scale * battle_values.battle_cell_size;
    ScaleEntity2(e, scale, scale, scale, kSpaceWorld);
    const float x = w[0] + static_cast<float>(RollSigned(spread));
    const float z = w[2] + static_cast<float>(RollSigned(spread));
    MoveEntity2(e, x, w[1] * kPieceRise, z, kSpaceWorld);
    ReadyBody(e);
    CreateEntityBody3(e, type.phys_type, type.phys_weight, 0.1f, 1.0f);
    const float ix = static_cast<float>(rand_upto(RoundHalfEven(c.cdrd_dstr_piece_add_xz_imp)));
    const float iz = static_cast<float>(rand_upto(RoundHalfEven(c.cdrd_dstr_piece_add_xz_imp)));
    ApplyEntityImpulse(e, ix, c.cdrd_dstr_piece_add_y_imp, iz);
    FollowPiece(e, type, w);
  }
}

}  // namespace

void DestroyBattleUnit(const std::string& unit) {
  BattleUnit* found = battle_units.BattleUnits.Find(unit);
  if (!found) return;
  BattleUnit& u = *found;
  const CombatDroidType& t = combat_droid_types.CombatDroidTypes.Read(u.droid_type);
  u.life = 0.0f;

  Vec3 b{0.0f, 0.0f, 0.0f};
  if (u.base_entity > 0 && IsEntity(u.base_entity))
    b = {EntityX(u.base_entity), EntityY(u.base_entity), EntityZ(u.base_entity)};
  const std::vector<int64_t> fallen = DropParts(u);
  ParkModels(u);
  FreeBattleCell(u.cell_x, u.cell_z);
  for (int64_t part : fallen) {
    ReadyBody(part);
    CreateEntityBody3(part, kBodyPartBox, 1.0f, 0.1f, 0.7f);
    AddTimedRemoval(part, engine_config.cdrd_dstr_ent_del_by_time);
  }

  if (u.shield_entity > 0) FreeEntity(u.shield_entity);
  u.shield_entity = 0;
  RemoveFromTurnOrder(u.unit_number);

  const Vec3 w = EffectPoint(u);
  if (!t.destr_sound.empty()) PlayNamedSound3D(t.destr_sound, w[0], w[1], w[2], 0);
  Explode(t, w);
  if (!t.destr_pieces_group.empty())
    SpawnDebrisPieces(t.destr_pieces_group, w[0], 1.0f, w[2], world_values.world_scale,
                      {kFieldGround, kDroidBodies});
  if (!t.destr_temp_light.empty()) SpawnTempLight(t.destr_temp_light, w[0], w[1], w[2], 0);
  LeaveWrecks(u, t, b);
  ThrowPieces(u, t, w);
  if (t.destr_act[0] == "explode_with_damage_radius")
    ExplodeAtPoint(b[0], b[1], b[2], t.destr_act_radius * world_values.world_scale,
                   t.destr_act_damage);
}
