#include "battle/action_execution.h"

#include <cmath>
#include <string>

#include "battle/battle_grid.h"
#include "battle/battle_shots.h"
#include "battle/line_of_fire.h"
#include "battle/unit_moves.h"
#include "battle/unit_shields.h"
#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/battle_action.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/commander_skills.h"
#include "model/defs/weapon_types.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/system.h"
#include "scene/particles.h"
#include "services/sound_playback.h"

namespace {

// The values of BattleUnit::action_step.
constexpr int8_t kStepIdle = 0;
constexpr int8_t kStepNext = 1;
constexpr int8_t kStepMove = 2;
constexpr int8_t kStepFire = 3;
constexpr int8_t kStepTurnToCell = 4;
constexpr int8_t kStepTurnAndEnd = 5;
constexpr int8_t kStepTurnOnePoint = 6;
constexpr int8_t kStepSkill = 10;

constexpr int64_t kLoop = 1;
constexpr float kPathFrameHeight = 0.4f;
constexpr float kAttackFrameHeight = 0.14f;
constexpr int64_t kSkillEffectFrames = 150;

bool IsShieldKind(const std::string& kind) {
  return kind == "anti_energy" || kind == "anti_shock" || kind == "anti_impact";
}

void EndAction(BattleUnit& u) {
  u.action_step = kStepIdle;
  u.action = kActionNone;
}

// A looping sound of the unit at its place on the field, started once while its flag is clear.
void StartLoop(const BattleUnit& u, const std::string& sound, int8_t& on) {
  if (on == 1) return;
  on = 1;
  PlayNamedSound3DSingle(sound, CellToWorld(u.world_x), u.ground_y, CellToWorld(u.world_z), kLoop);
}

void StopLoop(const std::string& sound, int8_t& on) {
  if (on == 0) return;
  on = 0;
  StopNamedSound(sound);
}

// Whether the target (as the last choice saw it) is within the first gun's reach, in cells, and
// in the line of fire.
bool CanHit(const std::string& key, const BattleUnit& u) {
  const int64_t reach = weapon_types.GunTypes.Read(u.weapons[0].gun).max_dist;
  const double dx = static_cast<double>(u.dest_x - u.cell_x);
  const double dz = static_cast<double>(u.dest_z - u.cell_z);
  return static_cast<double>(reach) >= std::sqrt(dx * dx + dz * dz) && CheckLineOfFire(key) >= 1;
}

// 1. A target that died, or that the last choice did not see alive, is dropped.
void DropLostTarget(BattleUnit& u) {
  if (u.target < 1) return;
  const BattleUnit* t = battle_choice.BattleUnitsSnapshot.Find(std::to_string(u.target));
  if (!t || t->life < 1.0f) u.target = 0;
}

// 2. Step 1: fire when the target can be hit, else head for the next path cell. An empty path
// (nothing left to walk, or a type without action points) ends the action.
void NextStep(const std::string& key, BattleUnit& u) {
  if (u.target > 0) {
    const BattleUnit& t = battle_choice.BattleUnitsSnapshot.Read(std::to_string(u.target));
    u.dest_x = RoundHalfEven(t.world_x);
    u.dest_z = RoundHalfEven(t.world_z);
    if (CanHit(key, u)) {
      u.path.Clear();
      u.action_step = kStepFire;
      return;
    }
  }
  const GridCell* next = u.path.First();
  if (!next) {
    EndAction(u);
    return;
  }
  // A cell taken by another unit or blocked by the scene ends the turn, points left or not.
  if (!IsBattleCell(next->x, next->z) || battle_grid.BattleGrid(next->x, next->z) != 0) {
    u.path.Clear();
    EndAction(u);
    return;
  }
  u.world_x = static_cast<float>(u.cell_x);
  u.world_z = static_cast<float>(u.cell_z);
  u.next_x = static_cast<float>(next->x);
  u.next_z = static_cast<float>(next->z);
  const float heading =
      CalcHeadingToPoint(RoundHalfEven(u.world_x), RoundHalfEven(u.world_z), next->x, next->z);
  battle_action.last_heading = heading;
  if (IsInRange(heading, u.body_yaw, 1.0f) == 1) {
    u.action_step = kStepMove;
    return;
  }
  u.body_target_yaw = RoundHalfEven(heading);
  u.body_turn_dir =
      static_cast<int8_t>(CalcTurnDirection(RoundHalfEven(u.body_yaw), RoundHalfEven(heading)));
  u.action_step = kStepTurnToCell;
}

// 3. to 5. The body turns: toward the next cell, in place to end the turn, or in place for one
// action point (a manual order: with points left the turn goes back to the player).
void TurnBody(const std::string& key, BattleUnit& u) {
  StartLoop(u, u.turn_sound, battle_action.body_turn_sound_on);
  const int8_t step = u.action_step;
  if (TurnBattleUnitStep(key, step == kStepTurnToCell ? 0 : 1) != 0) return;
  if (step == kStepTurnToCell) {
    u.action_step = kStepNext;
    return;
  }
  EndAction(u);
  if (step == kStepTurnOnePoint && --u.action_points_left > 0)
    battle_turn.turn_phase = kPhaseContinue;
}

// 6. Step 2: one frame of walking; on arrival the unit stands on the cell, which leaves its path.
void MoveOneCell(const std::string& key, BattleUnit& u) {
  const int64_t moving = MoveBattleUnitStep(key);
  StartLoop(u, u.move_sound, battle_action.move_sound_on);
  if (moving != 0) return;
  const GridCell* arrived = u.path.First();
  u.cell_x = arrived ? arrived->x : RoundHalfEven(u.next_x);
  u.cell_z = arrived ? arrived->z : RoundHalfEven(u.next_z);
  // The step stops within half a step of the cell: it ends on the cell's centre.
  u.world_x = static_cast<float>(u.cell_x);
  u.world_z = static_cast<float>(u.cell_z);
  PlaceBattleUnitAtCell(key, u.world_x, u.world_z);
  u.action_step = kStepNext;
  --u.action_points_left;
  if (arrived) u.path.DeleteCurrent();
  if (!u.path.Empty()) return;
  EndAction(u);
  if (u.action_points_left > 0 && battle_turn.turn_chosen_automatically == 0)
    battle_turn.turn_phase = kPhaseContinue;
}

int8_t CameraFlag(const BattleUnit& u, int64_t a, int64_t b) {
  const EngineConfig& c = engine_config;
  const bool drawn = rand_upto(100) <= c.cdrd_camshot_rnd_freq_perc;
  const double dx = static_cast<double>(u.dest_x - a), dz = static_cast<double>(u.dest_z - b);
  return drawn && std::sqrt(dx * dx + dz * dz) > c.cdrd_camshot_min_dist ? 1 : 0;
}

void Fire(BattleUnit& u, int64_t a, int64_t b) {
  QueueBattleUnitShots(u.unit_number, CameraFlag(u, a, b));
  EndAction(u);
  u.action_points_left = -1;
}

// 7. Step 3: the top (or the whole body of a unit without one) turns toward the target, then the
// shots are queued.
void AimAndFire(const std::string& key, BattleUnit& u) {
  const int64_t a = RoundHalfEven(u.world_x), b = RoundHalfEven(u.world_z);
  const float heading = CalcHeadingToPoint(a, b, u.dest_x, u.dest_z);
  battle_action.last_heading = heading;
  if (u.top_entity > 0) {
    if (IsInRange(heading, static_cast<float>(RoundHalfEven(u.top_yaw)), 1.0f) == 1) {
      Fire(u, a, b);
      return;
    }
    u.top_target_yaw = heading;
    u.top_turn_dir =
        static_cast<int8_t>(CalcTurnDirection(RoundHalfEven(u.top_yaw), RoundHalfEven(heading)));
    TurnBattleUnitTopStep(key);
    StartLoop(u, u.top_turn_sound, battle_action.top_turn_sound_on);
    return;
  }
  if (IsInRange(heading, u.body_yaw, 1.0f) == 1) {
    Fire(u, a, b);
    return;
  }
  u.body_target_yaw = RoundHalfEven(heading);
  u.body_turn_dir =
      static_cast<int8_t>(CalcTurnDirection(RoundHalfEven(u.body_yaw), RoundHalfEven(heading)));
  TurnBattleUnitStep(key, 0);
  battle_action.body_turned = 1;
  StartLoop(u, u.turn_sound, battle_action.body_turn_sound_on);
}

// 8. While the unit walks or turns its top follows the body.
void TopFollowsBody(const std::string& key, BattleUnit& u) {
  const int8_t step = u.action_step;
  if (step == kStepIdle || step == kStepFire || step == kStepTurnAndEnd || u.top_entity <= 0)
    return;
  u.top_target_yaw = u.body_yaw;
  u.top_turn_dir = static_cast<int8_t>(
      CalcTurnDirection(RoundHalfEven(u.top_yaw), RoundHalfEven(battle_action.last_heading)));
  if (TurnBattleUnitTopStep(key) != 0)
    StartLoop(u, u.top_turn_sound, battle_action.top_turn_sound_on);
}

// 9.1. The red frames on the cells still to walk (as many as there are frames).
void MarkPath(BattleUnit& u) {
  List<PathFrame>& frames = battle_field.BattlePathFrames;
  for (const PathFrame* frame = frames.First(); frame; frame = frames.Next())
    HideEntity(frame->entity, 1);
  if (battle_values.show_move_frames != 1 || u.path.Empty() || u.action_step == kStepFire) return;
  PathFrame* frame = frames.First();
  for (const GridCell* cell = u.path.First(); cell && frame; cell = u.path.Next()) {
    frame->cell_x = static_cast<float>(cell->x);
    frame->cell_z = static_cast<float>(cell->z);
    HideEntity(frame->entity, 0);
    MoveEntityToCell(frame->entity, frame->cell_x, frame->cell_z, 0.0f, kPathFrameHeight, 0.0f);
    frame = frames.Next();
  }
}

// 9.2. The pulsing attack frame on a living target.
void MarkTarget(const BattleUnit& u) {
  if (u.target <= 0) return;
  const BattleUnit& t = battle_units.BattleUnits.Read(std::to_string(u.target));
  if (t.life < 1.0f) return;
  BattleValues& v = battle_values;
  v.attack_frame_scale += v.attack_frame_scale_step;
  if (v.attack_frame_scale > v.attack_frame_scale_max ||
      v.attack_frame_scale < v.attack_frame_scale_min)
    v.attack_frame_scale_step = -v.attack_frame_scale_step;
  const int64_t frame = battle_field.attack_frame_entity;
  RotateEntity2(frame, 0.0f, 2.0f, 0.0f, kSpaceOffset);
  ScaleEntity2(frame, v.attack_frame_scale, v.attack_frame_scale, v.attack_frame_scale,
               kSpaceWorld);
  MoveEntityToCell(frame, static_cast<float>(t.cell_x), static_cast<float>(t.cell_z), 0.0f,
                   kAttackFrameHeight, 0.0f);
  HideEntity(frame, 0);
}

// 9.3. Each looping sound stops once what it goes with is over.
void StopFinishedSounds(const BattleUnit& u) {
  BattleActionState& a = battle_action;
  const int8_t step = u.action_step;
  if (IsInRange(u.top_yaw, u.top_target_yaw, 1.0f) == 1)
    StopLoop(u.top_turn_sound, a.top_turn_sound_on);
  if (step != kStepTurnToCell && step != kStepTurnAndEnd && step != kStepTurnOnePoint &&
      a.body_turned == 0)
    StopLoop(u.turn_sound, a.body_turn_sound_on);
  if (step == kStepIdle || step == kStepFire) StopLoop(u.move_sound, a.move_sound_on);
}

// The effects of a skill at its target: "_1" ones for a skill that weakens; none for a value 0.
void ShowSkillEffects(const BattleUnit& t, float value) {
  const float x = EntityX(t.base_entity), z = EntityZ(t.base_entity);
  if (value != 0.0f) {
    const bool weakens = value < 0.0f;
    for (const char* effect :
         {weakens ? "kmnd_buf_1_1" : "kmnd_buf_1", weakens ? "kmnd_buf_2_1" : "kmnd_buf_2"})
      SpawnParticleEffect("any", effect, x, t.height * 1.5f, z, kSkillEffectFrames, 0);
  }
  PlayNamedSound3D("cdrd_add_shield_effect", x, t.height, z, 0);
}

// 10. The skill request on its target: a shield, or the effect of the skill's kind (a later
// skill of the same kind replaces the value and duration and keeps the running tick).
void ApplySkill(BattleUnit& commander) {
  BattleChoiceState& c = battle_choice;
  if (IsShieldKind(c.skill_kind)) {
    ActivateBattleUnitShield(c.skill_target, c.skill_kind);
  } else if (BattleUnit* t = battle_units.BattleUnits.Find(c.skill_target);
             t && !c.skill_kind.empty()) {
    const CommanderSkill& skill = commander_skills.CommanderSkills.Read(c.skill_code);
    UnitBuff& buff = t->buffs.FindOrAdd(c.skill_kind);
    buff.duration = skill.duration;
    buff.value = skill.value;
    buff.skill_code = c.skill_code;
    t->title_dirty = 1;
    ShowSkillEffects(*t, skill.value);
  }
  commander.action_step = kStepIdle;
  c.skill_kind = "";
  c.skill_selected = 0;
  commander.readiness = 0;
}

}  // namespace

void ExecuteBattleUnitAction() {
  const std::string key = battle_turn.turn_unit;
  BattleUnit* found = battle_units.BattleUnits.Find(key);
  if (!found) {
    battle_turn.turn_action_step = kStepIdle;
    return;
  }
  BattleUnit& u = *found;
  battle_action.body_turned = 0;
  DropLostTarget(u);
  if (u.action_step == kStepNext) NextStep(key, u);
  if (u.action_step == kStepTurnToCell) TurnBody(key, u);
  if (u.action_step == kStepTurnAndEnd) TurnBody(key, u);
  if (u.action_step == kStepTurnOnePoint) TurnBody(key, u);
  if (u.action_step == kStepMove) MoveOneCell(key, u);
  if (u.action_step == kStepFire) AimAndFire(key, u);
  TopFollowsBody(key, u);
  if (u.droid_type != kCommanderType) {
    MarkPath(u);
    MarkTarget(u);
    StopFinishedSounds(u);
  }
  if (u.action_step == kStepSkill) ApplySkill(u);
  battle_turn.turn_action_step = u.action_step;
}

void ClearBattleAction() { battle_action = BattleActionState{}; }
