/*
 * Chooses the computer's action for the unit named by battle_turn.turn_unit and leaves it in that
 * unit and in battle_choice for the executor. A droid's choice rests on a fresh snapshot of the
 * living enemy droids. It fires when its target is within the first gun's range and the line of
 * fire is open; otherwise a move is planned. A commander's choice rebuilds the assessment lists of
 * both sides, scores one proposal per own droid from the skill codes its side holds, and then
 * either curses an enemy or picks the highest-scoring own droid.
 */
#include "battle/auto_choice.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_units.h"
#include "battle/line_of_fire.h"
#include "battle/move_planning.h"
#include "core/data_file.h"
#include "model/battle_choice.h"
#include "model/battle_turn.h"
#include "model/defs/commander_skills.h"
#include "model/defs/weapon_types.h"
#include "model/launch.h"
#include "platform/system.h"

namespace {

// action_step values written here for the executor: kStepFire for a droid that shoots from where
// it stands, kStepSkill for a commander's skill.
constexpr int8_t kStepFire = 3;
constexpr int8_t kStepSkill = 10;

// The skill list of the side whose turn it is: team 1 reads CommanderSkillCodes1, and any other
// team reads CommanderSkillCodes2.
Map<SkillCode>& HeldCodes() {
  return battle_turn.turn_team == 1 ? launch.CommanderSkillCodes1 : launch.CommanderSkillCodes2;
}

bool Holds(const std::string& code) { return HeldCodes().Find(code) != nullptr; }

// One of the codes the side holds, uniformly at random when there are several; "" when none.
std::string PickHeld(std::initializer_list<const char*> codes) {
  std::vector<std::string> held;
  for (const char* code : codes)
    if (Holds(code)) held.push_back(code);
  if (held.empty()) return "";
  if (held.size() == 1) return held.front();
  // The index runs from 0 to size - 1, so three held codes draw with rand_upto(2).
  return held[static_cast<size_t>(rand_upto(static_cast<int64_t>(held.size()) - 1))];
}

// Fills the two assessment lists, which the caller clears first. Dead units (life below 1) and
// commanders are left out, and each entry starts with score 0 and no skill code for Propose to
// fill.
void Assess() {
  BattleChoiceState& c = battle_choice;
  const int64_t enemy_team = battle_turn.turn_team == 1 ? 2 : 1;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); const BattleUnit* u = units.Next();) {
    if (u->life < 1.0f || u->droid_type == kCommanderType) continue;
    List<UnitAssessment>& list = u->team == enemy_team ? c.EnemyAssessment : c.OwnAssessment;
    list.Append() = {units.CurrentKey(),
                     RoundHalfEven(BattleUnitLifePercent(*u)),
                     u->target,
                     u->last_hit_type,
                     0,
                     ""};
  }
}

// C3.3. A shield against the damage that last hit the unit; one the side does not hold is dropped.
void ProposeShield(UnitAssessment& a) {
  const std::string& hit = a.last_hit_type;
  std::string code;
  // A shield that matches the last hit weighs 4. When the hit type is none of these, a random
  // shield weighs only 2, and it is offered only for draws 8 to 10 of rand_upto(10).
  int64_t score = 4;
  if (hit == "laser" || hit == "plasma") {
    code = "1se";
  } else if (hit == "bullet" || hit == "rocket") {
    code = "1si";
  } else if (hit == "electro") {
    code = "1ss";
  } else if (rand_upto(10) > 7) {
    code = TextField("1si,1ss,1se", rand_between(1, 3), ",");
    score = 2;
  }
  // A code the side does not hold leaves skill_code and score as they were.
  if (code.empty() || !Holds(code)) return;
  a.skill_code = code;
  a.score += score;
}

// Scores one own unit. Later proposals overwrite skill_code but their scores add up: a unit at 40
// percent with a target, whose side holds 5rpr and 2ap, has 15 + 6 = 21 and code "2ap" before the
// shield draw, plus 3 if it has no buffs.
void Propose(UnitAssessment& a) {
  BattleChoiceState& c = battle_choice;
  if (a.life_percent < 50) {
    // repair_available is shared battle_choice state, written only for units under 50 percent, and
    // it is read again by the shield condition below.
    c.repair_available = Holds("5rpr") ? 1 : 0;
    if (c.repair_available == 1) {
      a.score += 15;
      a.skill_code = "5rpr";
    }
  }
  if (a.target > 0) {
    const std::string code = PickHeld({"2ap", "3ccp", "3cpp"});
    if (!code.empty()) {
      a.score += 6;
      a.skill_code = code;
    }
  }
  // The draw is made only for a unit that has a proposal already.
  if (a.score == 0 || (rand_upto(10) > 8 && c.repair_available == 1)) ProposeShield(a);
  if (a.score == 0 && Holds("2dp")) {
    a.skill_code = "2dp";
    a.score += 1;
  }
  // The buff and shield adjustments apply even without a proposal, so a unit can end with a
  // positive score and an empty code, or with a negative score.
  const BattleUnit& u = battle_units.BattleUnits.Read(a.key);
  if (u.buffs.Empty()) a.score += 3;
  if (u.shield_time > 0) a.score -= 6;
}

// Records the skill for the executor; the kind comes from the code's CommanderSkills entry.
void ChooseSkill(BattleUnit& commander, const std::string& target, const std::string& code) {
  BattleChoiceState& c = battle_choice;
  c.skill_target = target;
  c.skill_code = code;
  c.skill_kind = commander_skills.CommanderSkills.Read(code).kind;
  commander.action_step = kStepSkill;
}

// C4. With a chance of 2 in 11, a curse the side holds on a random enemy.
bool Curse(BattleUnit& commander) {
  List<UnitAssessment>& enemies = battle_choice.EnemyAssessment;
  // Only draws 9 and 10 pass. A failed draw or an empty enemy list lets the own-unit choice go
  // ahead.
  if (enemies.Empty() || rand_upto(10) <= 8) return false;
  // The random enemy is reached by stepping from First that many times.
  const int64_t index = enemies.Size() == 1 ? 0 : rand_upto(enemies.Size() - 1);
  const UnitAssessment* enemy = enemies.First();
  for (int64_t i = 0; i < index; ++i) enemy = enemies.Next();
  const std::string code = PickHeld({"5crs", "4am", "4dm"});
  // With no curse held, the drawn enemy is dropped and false is returned, so the own-unit choice
  // still runs.
  if (code.empty()) return false;
  ChooseSkill(commander, enemy->key, code);
  return true;
}

void ChooseCommanderSkill(BattleUnit& commander) {
  BattleChoiceState& c = battle_choice;
  // keep is held across Assess and Propose, which both walk BattleUnits.
  KeepCurrentBattleUnit keep;
  // Reset first, so every early return leaves the commander with no action.
  commander.action_step = 0;
  c.EnemyAssessment.Clear();
  c.OwnAssessment.Clear();
  Assess();
  for (c.OwnAssessment.Reset(); UnitAssessment* a = c.OwnAssessment.Next();) Propose(*a);
  // A curse takes priority over any own-unit proposal. With no own droid alive there is nothing to
  // rank.
  if (Curse(commander) || c.OwnAssessment.Empty()) return;
  c.OwnAssessment.Sort(
      [](const UnitAssessment& a, const UnitAssessment& b) { return a.score > b.score; });
  const UnitAssessment* best = c.OwnAssessment.First();
  // A best unit with nothing proposed gets nothing: the commander keeps its readiness.
  if (best->skill_code.empty()) return;
  ChooseSkill(commander, best->key, best->skill_code);
}

void ChooseDroidAction(const std::string& key, BattleUnit& u) {
  // The snapshot leaves out commanders, so a target that is a commander, is dead, or is missing
  // under its number as text is cleared together with action_step.
  TakeEnemySnapshot(false);
  Map<BattleUnit>& snapshot = battle_choice.BattleUnitsSnapshot;
  const BattleUnit* target = u.target > 0 ? snapshot.Find(std::to_string(u.target)) : nullptr;
  if (u.target > 0 && (!target || target->life < 1.0f)) {
    u.target = 0;
    u.action_step = 0;
  }
  if (u.target > 0) {
    u.dest_x = target->cell_x;
    u.dest_z = target->cell_z;
    const double dx = static_cast<double>(u.dest_x - u.cell_x);
    const double dz = static_cast<double>(u.dest_z - u.cell_z);
    // The range test is in cells, using the first weapon's gun: a target 3 across and 4 along is 5
    // away, so a max_dist of 5 fires and a max_dist of 4 plans a move instead.
    const int64_t reach = weapon_types.GunTypes.Read(u.weapons[0].gun).max_dist;
    if (static_cast<double>(reach) >= std::sqrt(dx * dx + dz * dz) && CheckLineOfFire(key) >= 1) {
      // Any planned path is dropped because the droid fires from where it stands.
      u.path.Clear();
      u.action_step = kStepFire;
    }
  }
  // Planning runs only when no fire step was set, including after a stale target was cleared.
  if (u.action_step == 0) PlanBattleUnitMove(key);
}

}  // namespace

// The snapshot is cleared before each fill. The filter uses battle_turn.opposing_team, and each
// entry is a copy stored under the unit's own key.
void TakeEnemySnapshot(bool commanders_too) {
  Map<BattleUnit>& snapshot = battle_choice.BattleUnitsSnapshot;
  snapshot.Clear();
  KeepCurrentBattleUnit keep;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  for (units.Reset(); const BattleUnit* u = units.Next();) {
    if (u->team != battle_turn.opposing_team || u->life < 1.0f) continue;
    if (!commanders_too && u->droid_type == kCommanderType) continue;
    snapshot.FindOrAdd(units.CurrentKey()) = *u;
  }
}

void ChooseBattleUnitActionAuto() {
  const std::string key = battle_turn.turn_unit;
  // A turn_unit with no record leaves everything unchanged.
  BattleUnit* u = battle_units.BattleUnits.Find(key);
  if (!u) return;
  if (u->droid_type == kCommanderType)
    ChooseCommanderSkill(*u);
  else
    ChooseDroidAction(key, *u);
}
