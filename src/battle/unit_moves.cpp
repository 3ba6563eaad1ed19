/*
 * Moves and turns a battle unit's body, top and node from its BattleUnits record; PlaceModels adds
 * the type's base and top offsets to every placement. The step functions advance body_yaw, top_yaw
 * or world_x/world_z by one frame's speed, write the result back into the record and return 1
 * while more frames are needed. Each step ends by snapping exactly onto its target, so callers can
 * test equality.
 */
#include "battle/unit_moves.h"

#include <cstdlib>

#include "battle/battle_grid.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_units.h"
#include "model/defs/combat_droid_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "scene/particles.h"

namespace {

// Zero or a negative handle means no entity; a positive one must also still be known to the
// engine.
bool HasEntity(int64_t e) { return e > 0 && IsEntity(e); }

// Body and top at the position plus their type's offsets (world units), the node at the position.
void PlaceModels(const BattleUnit& u, float x, float y, float z) {
  const CombatDroidType& type = combat_droid_types.CombatDroidTypes.Read(u.droid_type);
  if (HasEntity(u.base_entity))
    MoveEntity2(u.base_entity, x + type.entity_base.x, y + type.entity_base.y,
                z + type.entity_base.z, kSpaceWorld);
  if (HasEntity(u.top_entity))
    MoveEntity2(u.top_entity, x + type.entity_top.x, y + type.entity_top.y, z + type.entity_top.z,
                kSpaceWorld);
  if (u.node > 0 && IsNode(u.node)) MoveNode2(u.node, x, y, z, kSpaceWorld);
}

// The distance in whole degrees between a heading and a target heading, the short way across
// 0/360 where that is shorter.
int64_t TurnDistance(int64_t a, int64_t b) {
  // Headings are taken in 0 to 360. With a 350 and b 10, d is 340, so a becomes 10 and d is 10 +
  // 10 = 20. With a 10 and b 350, the second branch gives 10 - 350 + 360 = 20.
  int64_t d = std::llabs(a - b);
  if (d >= 180) {
    if (a >= 180) {
      a = 360 - a;
      d = a + b;
    }
    if (b >= 180) d = a - b + 360;
  }
  return d;
}

// One frame of a turn: the yaw advances in the direction and wraps into 0 ... 360; within one
// step of the target it snaps there.
void AdvanceYaw(float& yaw, int8_t direction, float speed, float target) {
  // Written negated so that a NaN speed also snaps at once.
  if (!(speed > 0.0f)) {
    yaw = target;
    return;
  }
  if (direction == 1) {
    yaw += speed;
    if (yaw > 360.0f) yaw -= 360.0f;
  } else if (direction == -1) {
    yaw -= speed;
    if (yaw < 0.0f) yaw += 360.0f;
  }
  // Compared in whole degrees. Yaw 355 with speed 10 and direction 1 gives 365, wrapped to 5.
  // Target 10 is then 5 away, within 10, so yaw becomes exactly 10. Direction 0 never moves the
  // yaw and only snaps once it is already that close.
  if (TurnDistance(RoundHalfEven(yaw), RoundHalfEven(target)) <= RoundHalfEven(speed)) yaw = target;
}

}  // namespace

void PlaceBattleUnitAtCell(const std::string& unit, float cell_x, float cell_z) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return;
  // Half-even rounding puts 2.5 in cell 2 and 3.5 in cell 4. The models still go to the fractional
  // position.
  u->cell_x = RoundHalfEven(cell_x);
  u->cell_z = RoundHalfEven(cell_z);
  PlaceModels(*u, CellToWorld(cell_x), u->ground_y, CellToWorld(cell_z));
}

void MoveBattleUnit(const std::string& unit, float x, float y, float z) {
  const BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return;
  PlaceModels(*u, x, y, z);
  // The emitter goes to the anchor entity's position, read after the models have moved.
  if (u->idle_emitter > 0 && IsParticleEmitter(u->idle_emitter))
    MoveParticleEmitter2(u->idle_emitter, EntityX(u->idle_anchor), EntityY(u->idle_anchor),
                         EntityZ(u->idle_anchor), kSpaceWorld);
}

void MoveEntityToCell(int64_t entity, float cell_x, float cell_z, float dx, float y, float dz) {
  MoveEntity2(entity, CellToWorld(cell_x) + dx, y, CellToWorld(cell_z) + dz, kSpaceWorld);
}

void SetBattleUnitYaw(const std::string& unit, float yaw, int8_t top_too) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return;
  u->body_yaw = yaw;
  if (HasEntity(u->base_entity)) RotateEntity2(u->base_entity, 0.0f, yaw, 0.0f, kSpaceWorld);
  if (HasEntity(u->top_entity)) {
    RotateEntity2(u->top_entity, 0.0f, yaw, 0.0f, kSpaceWorld);
    // Without top_too the top model turns with the body, but top_yaw keeps its own value.
    // TurnBattleUnitTopStep later continues from that value.
    if (top_too == 1) u->top_yaw = yaw;
  }
  if (u->node > 0 && IsNode(u->node)) RotateNode(u->node, 0.0f, yaw, 0.0f);
}

int64_t TurnBattleUnitStep(const std::string& unit, int8_t top_too) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return 0;
  const float target = static_cast<float>(u->body_target_yaw);
  AdvanceYaw(u->body_yaw, u->body_turn_dir, u->turn_speed, target);
  SetBattleUnitYaw(unit, u->body_yaw, top_too);
  // Exact equality holds once AdvanceYaw has snapped the yaw onto the target.
  return u->body_yaw == target ? 0 : 1;
}

int64_t TurnBattleUnitTopStep(const std::string& unit) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u || !HasEntity(u->top_entity)) return 0;
  AdvanceYaw(u->top_yaw, u->top_turn_dir, u->top_turn_speed, u->top_target_yaw);
  RotateEntity2(u->top_entity, 0.0f, u->top_yaw, 0.0f, kSpaceWorld);
  return u->top_yaw == u->top_target_yaw ? 0 : 1;
}

int64_t MoveBattleUnitStep(const std::string& unit) {
  BattleUnit* u = battle_units.BattleUnits.Find(unit);
  if (!u) return 0;
  // world_x and world_z are passed on below as cell coordinates.
  const float step = u->move_speed * engine_config.cdrd_move_speed_add_rate;
  if (!(step > 0.0f)) {
    u->world_x = u->next_x;
    u->world_z = u->next_z;
    PlaceBattleUnitAtCell(unit, u->world_x, u->world_z);
    return 0;
  }
  MoveToward2D(u->world_x, u->world_z, u->next_x, u->next_z, step);
  PlaceBattleUnitAtCell(unit, u->world_x, u->world_z);
  // Arrival means being within half a step on both axes. It returns before the part animations
  // below are touched.
  if (IsInRange(u->world_x, u->next_x, step / 2.0f) &&
      IsInRange(u->world_z, u->next_z, step / 2.0f))
    return 0;

  // Only action_step 2 counts as moving forward. moving_keys decides, part by part, which move
  // kind that action drives; a part with no key for it stops.
  u->action = u->action_step == 2 ? kActionMoveForward : kActionNone;
  for (u->parts.Reset(); DroidPart* part = u->parts.Next();) {
    part->moving = 0;
    const std::string* kind = part->moving_keys.Find(u->action);
    if (!kind) continue;
    part->moving = 1;
    part->move_kind = *kind;
    if (part->move_particle.empty()) continue;
    // With cdrd_wheel_emit_add_delay 3 the countdown runs 3, 2, 1, 0 and emits at -1, so a moving
    // part emits every fourth frame.
    if (--part->emit_countdown < 0) {
      part->emit_countdown = engine_config.cdrd_wheel_emit_add_delay;
      SpawnParticleEffect("any", part->move_particle, EntityX(part->entity), EntityY(part->entity),
                          EntityZ(part->entity), engine_config.cdrd_wheel_emit_live_time, 0);
    }
  }
  return 1;
}
