/*
 * Applies the command panel's commands to the shared battle state. Switching who plays resets the
 * manual wait counter and clears the temporary path. The turn commands act only while the player's
 * side chooses a turn by hand, and the retreat ends the battle. The option toggles flip a 0/1
 * switch and at once hide or show the matching entities. Choosing a commander skill only records
 * it; AimCommanderSkill then reads the hovered unit to settle the skill's side and set the skill
 * cursor.
 */
#include "battle/battle_commands.h"

#include "battle/turn_order.h"
#include "model/battle_choice.h"
#include "model/battle_field.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/commander_skills.h"
#include "model/interface_assets.h"
#include "model/path_requests.h"
#include "model/shots.h"
#include "model/turn_order.h"
#include "platform/engine.h"
#include "platform/system.h"

namespace {

// The turn is chosen by hand only when team 1 is in the choose phase and its turn has not been
// left to the computer.
bool PlayersChoosingTurn() {
  return battle_values.turn_control_mode != kControlAuto && battle_turn.turn_team == 1 &&
         battle_turn.turn_phase == kPhaseChoose;
}

// Any value other than 1 becomes 1.
void Toggle(int8_t& value) { value = value == 1 ? 0 : 1; }

// The side a skill of the kind is used on: 1 the player's, 2 the enemy's, 0 not known.
int64_t TargetTeamOf(const std::string& kind, const std::string& code) {
  // These kinds always target the own side. Shield and attack skills with a negative value go to
  // the enemy: a value of -1 gives 2, while 0 or more gives 1.
  for (const char* own :
       {"anti_energy", "anti_shock", "anti_impact", "crit_chance", "crit_pow", "recovery"})
    if (kind == own) return 1;
  if (kind == "shield" || kind == "attack")
    return commander_skills.CommanderSkills.Read(code).value < 0.0f ? 2 : 1;
  if (kind == "destroy") return 2;
  return 0;
}

}  // namespace

void SwitchBattleControlMode() {
  BattleValues& v = battle_values;
  // Both directions drop the temporary path.
  path_requests.TempPath.Clear();
  if (v.battle_control_mode == kControlManual) {
    v.manual_idle_frames = 0;
    v.battle_control_mode = kControlAuto;
    return;
  }
  // Outside the choose phase the idle counter is left as it is.
  if (battle_turn.turn_phase == kPhaseChoose) v.manual_idle_frames = v.manual_turn_time;
  v.battle_control_mode = kControlManual;
}

void SkipPlayersTurn() {
  // Blocked while shots fly or wait, so a skip never cuts off a volley.
  if (!PlayersChoosingTurn() || !shots.Shots.Empty() || !battle_shots.PendingShots.Empty()) return;
  battle_turn.turn_phase = kPhaseChoose;
  battle_values.turn_control_mode = kControlManual;
  if (BattleUnit* u = battle_units.BattleUnits.Find(battle_turn.turn_unit))
    u->action_points_left = u->action_points;
  TurnOrderState& t = turn_order;
  // Past the last unit, the index wraps to 0 and the queue advances.
  if (++t.turn_index >= t.TurnOrder.Size()) {
    t.turn_index = 0;
    AdvanceTurnQueue();
  }
}

void AutomatePlayersTurn() {
  BattleValues& v = battle_values;
  // Only a manual turn is switched; a turn already automated stays as it is.
  if (!PlayersChoosingTurn() || v.turn_control_mode != kControlManual) return;
  v.turn_control_mode = kControlAuto;
  path_requests.TempPath.Clear();
  v.manual_idle_frames = 0;
}

int64_t RetreatFromBattle() {
  // The retreat flag is set even when the battle is already over.
  battle_turn.battle_retreat = 1;
  int64_t percent = 0;
  if (battle_values.battle_over == 0 && battle_units.battle_units_side2 > 1) {
    // rand_upto(5) adds 0 to 5. With 7 percent, a unit at 80 life loses 80 / 100 * 7 = 5.6 and
    // drops to 74.4; units at 1 life or below are spared.
    percent = 5 + rand_upto(5);
    const float share = static_cast<float>(percent);
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); BattleUnit* u = units.Next();)
      if (u->team == 1 && u->life > 1.0f) u->life -= u->life / 100.0f * share;
  }
  battle_values.battle_over = 1;
  return percent;
}

void ToggleBattleMarkers() {
  int8_t& shown = battle_values.show_battle_markers;
  Toggle(shown);
  List<int64_t>& grids = battle_field.BattleGroundEntities;
  // A value of 1 shows every ground grid and 0 hides them all.
  for (const int64_t* entity = grids.First(); entity; entity = grids.Next())
    HideEntity(*entity, shown == 1 ? 0 : 1);
}

void ToggleUnitTitles() {
  int8_t& shown = battle_values.show_unit_titles;
  Toggle(shown);
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); BattleUnit* u = units.Next();) {
    HideBillboardGroup(u->title_group, shown == 1 ? 0 : 1);
    // title_hidden mirrors the billboard state of each unit.
    u->title_hidden = shown == 1 ? 0 : 1;
  }
}

void ToggleBattleDamage() { Toggle(battle_values.show_battle_damage); }

void ToggleUnitTips() { Toggle(battle_values.show_unit_tips); }

void ChooseCommanderSkill(const std::string& kind, const std::string& code) {
  BattleChoiceState& c = battle_choice;
  c.skill_kind = kind;
  c.skill_code = code;
  // skill_target_team is not set here; AimCommanderSkill sets it from the droid under the pointer.
  c.skill_selected = 1;
}

void AimCommanderSkill() {
  BattleChoiceState& c = battle_choice;
  const std::string& hovered = battle_pointer.hovered_unit;
  if (c.skill_selected != 1 || hovered.empty()) return;
  const BattleUnit& u = battle_units.BattleUnits.Read(hovered);
  // Hovering a commander keeps the side found earlier.
  if (u.droid_type != kCommanderType) {
    const int64_t team = TargetTeamOf(c.skill_kind, c.skill_code);
    if (team != 0) c.skill_target_team = team;
  }
  // The cursor is only ever set here, never reset.
  if (u.team == c.skill_target_team)
    battle_turn.battle_cursor_sprite = interface_assets.sprite_btl_ms_curs_buf;
}
