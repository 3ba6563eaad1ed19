// The turn of a droid battle: the unit whose turn it is, how far its turn has come, how the
// player's side is played (by hand or by the computer), and the battle's mouse cursor.
#pragma once

#include <cstdint>
#include <string>

// The values of turn_phase.
inline constexpr int64_t kPhaseChoose = 0;    // the acting unit chooses its action
inline constexpr int64_t kPhaseExecute = 1;   // the action runs, one step a frame
inline constexpr int64_t kPhaseContinue = 2;  // a manual move or turn hands the turn back

// The values of turn_control_mode and battle_control_mode.
inline constexpr char kControlManual[] = "manual";
inline constexpr char kControlAuto[] = "auto";

struct BattleTurnState {
  std::string turn_unit;      // key in BattleUnits of the unit whose turn it is
  int64_t turn_team = 0;      // 1 the player's side, 2 the computer's
  int64_t opposing_team = 0;  // the other side: the automatic choice takes its enemies from it
  int64_t turn_phase = kPhaseChoose;
  int64_t turn_action_step = 0;  // the acting unit's action_step as the executor left it
  int64_t battle_retreat = 0;    // 1 once the player chose to retreat
  // 1 when the running action came from the automatic choice: a manual move with points left
  // hands the turn back to the player, an automatic one ends it.
  int8_t turn_chosen_automatically = 0;
  // 1 while no unit of the order could act: the first such frame is logged.
  int8_t no_unit_can_act = 0;
  int64_t battle_cursor_sprite = 0;  // the sprite the frame draws as the battle's mouse cursor
};
// Owner: battle/
inline BattleTurnState battle_turn;
