#include "battle/battle_teardown.h"

#include "battle/action_execution.h"
#include "battle/battle_grid.h"
#include "battle/cell_pick.h"
#include "battle/skill_buttons.h"
#include "core/number_pools.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/path_requests.h"
#include "model/turn_order.h"
#include "platform/engine.h"

void ClearBattle() {
  // The field's lists are read anew from the next scene file; left in place they would add up.
  battle_field = BattleFieldState{};
  battle_units.BattleUnits.Clear();
  battle_units.battle_units_side1 = 0;
  battle_units.battle_units_side2 = 0;
  turn_order = TurnOrderState{};
  // The turn starts afresh: the player's standing choice of manual or automatic play stays.
  battle_turn = BattleTurnState{};
  battle_choice = BattleChoiceState{};
  ClearBattleAction();
  BattleValues& v = battle_values;
  v.battle_over = 0;
  v.turn_control_mode = kControlManual;
  v.manual_idle_frames = 0;
  v.selframe_drop = v.selframe_drop_start;
  // The shot camera shares its number with the camera flights, which the teardown leaves alone.
  if (battle_shots.shot_camera_state.active == 1) FreeCamera(number_pools.clip_camera_number);
  battle_shots = BattleShotsState{};
  ClearSkillButtons();
  path_requests = PathRequestsState{};
  ClearBattlePointer();
  SetBattleGridSizes();
  CreatePathGrid();
}
