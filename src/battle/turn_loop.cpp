#include "battle/turn_loop.h"

#include "battle/action_execution.h"
#include "battle/auto_choice.h"
#include "battle/battle_grid.h"
#include "battle/battle_shots.h"
#include "battle/cell_pick.h"
#include "battle/manual_control.h"
#include "battle/shot_camera.h"
#include "core/log.h"
#include "model/battle_field.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"
#include "model/shots.h"
#include "model/turn_order.h"
#include "platform/engine.h"
#include "platform/input.h"

namespace {

// 2. A shot whose shooter or target is gone by now makes no projectile and starts no camera.
void FireDueShots() {
  List<PendingShot>& queue = battle_shots.PendingShots;
  for (queue.Reset(); PendingShot* entry = queue.Next();) {
    if (--entry->delay >= 1) continue;
    const PendingShot due = *entry;
    queue.DeleteCurrent();
    const int64_t shot = FireBattleUnitShot(due);
    if (due.camera == 1 && shot != 0) StartShotCamera(due.shooter, due.target, shot);
  }
}

// 4. The manual choice and the executor show again what they need this frame.
void HideMarkers() {
  BattleFieldState& f = battle_field;
  for (const PathArrow* arrow = f.PathArrows.First(); arrow; arrow = f.PathArrows.Next())
    HideEntity(arrow->entity, 1);
  HideEntity(f.selframe_entity, 1);
  HideEntity(f.attack_frame_entity, 1);
}

void NextTurnIndex() {
  TurnOrderState& t = turn_order;
  if (++t.turn_index >= t.TurnOrder.Size()) t.turn_index = 0;
}

const TurnOrderEntry* EntryAt(int64_t index) {
  int64_t i = 0;
  for (const TurnOrderEntry* e = turn_order.TurnOrder.First(); e; e = turn_order.TurnOrder.Next())
    if (i++ == index) return e;
  return nullptr;
}

// An entry whose unit is missing from BattleUnits is passed over like a stunned one.
bool MayAct(const BattleUnit* u) {
  if (!u || u->emi_stun > 0) return false;
  if (u->droid_type != kCommanderType || battle_turn.turn_phase != kPhaseChoose) return true;
  return u->readiness >= combat_droid_types.CombatDroidTypes.Read(u->droid_type).max_able_resp;
}

// 5.2. The first unit from turn_index on that may act. One pass over the order at most: when
// every unit is stunned or every commander unready, no unit acts this frame.
bool FindActingUnit() {
  BattleTurnState& b = battle_turn;
  const std::string previous = b.turn_unit;
  const int64_t entries = turn_order.TurnOrder.Size();
  for (int64_t tried = 0; tried < entries; ++tried) {
    const TurnOrderEntry* entry = EntryAt(turn_order.turn_index);
    b.turn_team = entry->team;
    b.turn_unit = std::to_string(entry->unit_number);
    if (MayAct(battle_units.BattleUnits.Find(b.turn_unit))) {
      b.no_unit_can_act = 0;
      // A new unit's turn: the path preview left by the last unit is not this one's to walk.
      if (b.turn_unit != previous) path_requests.TempPath.Clear();
      // The unit whose action was running has left the order or was stunned: the unit now in
      // its place starts its own turn instead of ending one it never had.
      if (b.turn_phase != kPhaseChoose && b.turn_unit != previous) {
        if (BattleUnit* left = battle_units.BattleUnits.Find(previous)) {
          left->action_step = 0;
          left->action = kActionNone;
          left->path.Clear();
        }
        b.turn_phase = kPhaseChoose;
        battle_values.turn_control_mode = kControlManual;
        battle_values.selframe_drop = battle_values.selframe_drop_start;
      }
      return true;
    }
    NextTurnIndex();
  }
  if (b.no_unit_can_act == 0) WriteLog("Battle : no unit can act this turn.");
  b.no_unit_can_act = 1;
  return false;
}

// 5.3.
void CountManualIdleFrames() {
  BattleValues& v = battle_values;
  if (battle_turn.turn_phase != kPhaseChoose || v.battle_control_mode != kControlManual) return;
  if (++v.manual_idle_frames <= v.manual_turn_time) return;
  if (v.turn_control_mode == kControlManual) {
    v.turn_control_mode = kControlAuto;
    path_requests.TempPath.Clear();
  }
  v.manual_idle_frames = 0;
}

void ChooseAutomatically(BattleUnit& u) {
  u.action_points_left = u.action_points;
  battle_turn.turn_chosen_automatically = 1;
  ChooseBattleUnitActionAuto();
  battle_turn.turn_phase = kPhaseExecute;
}

// The turn ends once the action is over and no shot flies or waits.
bool ActionDone() {
  return battle_turn.turn_action_step == 0 && shots.Shots.Empty() &&
         battle_shots.PendingShots.Empty();
}

void PlayerTurn(BattleUnit& u) {
  BattleTurnState& b = battle_turn;
  BattleValues& v = battle_values;
  b.opposing_team = 2;
  if (b.turn_phase == kPhaseChoose) {
    if (v.turn_control_mode == kControlManual && v.battle_control_mode == kControlManual)
      ChooseBattleUnitActionManually();
    else
      ChooseAutomatically(u);
    return;
  }
  ExecuteBattleUnitAction();
  if (!ActionDone()) return;
  const bool continues = b.turn_phase == kPhaseContinue;
  b.turn_phase = kPhaseChoose;
  v.turn_control_mode = kControlManual;
  v.selframe_drop = v.selframe_drop_start;
  if (continues) {
    // The same unit chooses again with the points it has left.
    v.manual_idle_frames = 0;
    return;
  }
  NextTurnIndex();
  u.action_points_left = u.action_points;
}

void ComputerTurn(BattleUnit& u) {
  BattleTurnState& b = battle_turn;
  b.opposing_team = 1;
  if (b.turn_phase == kPhaseChoose) {
    ChooseAutomatically(u);
    return;
  }
  ExecuteBattleUnitAction();
  if (!ActionDone()) return;
  b.turn_phase = kPhaseChoose;
  battle_values.turn_control_mode = kControlManual;
  NextTurnIndex();
}

// 5. A phase other than choosing runs the executor and the end test, so a turn handed back with
// points left (phase 2) can never be left waiting.
void PlayTurn() {
  TurnOrderState& t = turn_order;
  if (t.turn_index >= t.TurnOrder.Size() || t.turn_index < 0) t.turn_index = 0;
  if (!FindActingUnit()) return;
  CountManualIdleFrames();
  // The cell under the pointer serves a person: their own choices, and the unit tips and the
  // skill cursor while they watch the computer play. With the computer on both sides and no hand
  // on the mouse nothing reads it.
  if (battle_values.battle_control_mode == kControlManual || mouse_in_hand()) PickCellUnderMouse();
  BattleUnit* u = battle_units.BattleUnits.Find(battle_turn.turn_unit);
  // Any side other than the player's is played by the computer.
  if (battle_turn.turn_team == 1)
    PlayerTurn(*u);
  else
    ComputerTurn(*u);
}

}  // namespace

void UpdateTurnLoop() {
  RefreshBattleGridOccupancy();
  FireDueShots();
  battle_turn.battle_cursor_sprite = interface_assets.sprite_mouse_1;
  HideMarkers();
  if (battle_turn.battle_retreat == 0 && battle_values.battle_over == 0 &&
      !turn_order.TurnOrder.Empty())
    PlayTurn();
}
