// The choice of a battle unit's action, by the player or by the computer: the enemies as the
// choice saw them, the commander's view of both sides, the commander skill to apply and the
// player's preview of a walk.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "model/battle_units.h"

// A commander's view of one unit.
struct UnitAssessment {
  std::string key;  // in BattleUnits
  int64_t life_percent;
  int64_t target;  // the unit's own target; 0 = none
  std::string last_hit_type;
  int64_t score;           // how much the unit needs the proposed skill
  std::string skill_code;  // the proposed skill; empty: none
};

struct BattleChoiceState {
  // The living enemies of the acting unit as its last choice saw them: the executor and the
  // movement planning read its targets here.
  Map<BattleUnit> BattleUnitsSnapshot;
  List<UnitAssessment> EnemyAssessment;
  List<UnitAssessment> OwnAssessment;
  // Whether the acting side held the repair skill when a badly damaged unit was last assessed;
  // kept across units, choices and sides.
  int64_t repair_available = 0;

  // The commander skill to apply: chosen on the command panel (skill_selected, skill_code,
  // skill_kind, skill_target_team) or by the automatic choice, and the unit that receives it.
  int64_t skill_selected = 0;
  std::string skill_code;
  std::string skill_kind;
  int64_t skill_target_team = 0;
  std::string skill_target;

  // The manual choice.
  std::string hovered_target;        // the enemy under the mouse this frame; "" when none
  int64_t path_preview_allowed = 0;  // 0 after a frame with an enemy under the mouse
  int64_t field_clicks = 0;          // the clicks the battle field took, for the panel's hold
};
// Owner: battle/
inline BattleChoiceState battle_choice;
