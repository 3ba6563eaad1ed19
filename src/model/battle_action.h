// The executor of a battle unit's action: its looping sounds, started once and stopped once, and
// the heading it turned toward last.
#pragma once

#include <cstdint>

struct BattleActionState {
  int8_t body_turn_sound_on = 0;
  int8_t top_turn_sound_on = 0;
  int8_t move_sound_on = 0;
  int8_t body_turned = 0;     // the body turned toward a target in this call
  float last_heading = 0.0f;  // toward the next cell or the target; the top follows it
};
// Owner: battle/action_execution
inline BattleActionState battle_action;
