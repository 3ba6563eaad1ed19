/*
 * Turns the launch string into the shared launch data and, at the end, turns the battle units into
 * the result line. SplitLaunchParameters runs first, and CheckLaunchSkillCodes needs the commander
 * skills already loaded. ComputeResult reads each side's unit count, the lives of team 1 and the
 * losses of team 2.
 */
#include "defs/launch.h"

#include <limits>

#include "core/data_file.h"
#include "core/log.h"
#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "model/defs/commander_skills.h"
#include "platform/system.h"

namespace {

constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// Slots 1 to 6 pair the n-th droid type of kDroidTypeList with the n-th count of the counts field;
// slot 0 of the seven created is not filled here.
void FillRoster(FixedArray<RosterEntry>& roster, const std::string& counts) {
  for (int64_t i = 1; i <= 6; ++i) {
    roster[i].droid_type = TextField(kDroidTypeList, i, ",");
    roster[i].count = ParseInteger(TextField(counts, i, ","));
  }
}

void FillSkillCodes(Map<SkillCode>& codes, const std::string& list) {
  int64_t n = CountFields(list, ",");
  for (int64_t j = 1; j <= n; ++j) codes.FindOrAdd(TextField(list, j, ","));
}

// a * b without overflow: the product saturates at the int64 range.
int64_t SaturatingProduct(int64_t a, int64_t b) {
  int64_t product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // The true product is negative exactly when the signs differ, so kMax times -2 gives kMin and
  // kMin times -1 gives kMax.
  return (a < 0) != (b < 0) ? kMin : kMax;
}

int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? kMin : kMax;
}

int64_t SaturatingDifference(int64_t a, int64_t b) {
  int64_t difference;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b > 0 ? kMin : kMax;
}

// The codes of the list that name a commander skill, in order; each other one is logged. An empty
// list gives none.
std::string KnownSkillCodes(const std::string& list, Map<SkillCode>& codes, int64_t side) {
  std::string known;
  const int64_t n = list.empty() ? 0 : CountFields(list, ",");
  for (int64_t j = 1; j <= n; ++j) {
    const std::string code = TextField(list, j, ",");
    if (commander_skills.CommanderSkills.Find(code)) {
      // Known codes are rejoined in their order: with only x unknown, "a,x,b" gives "a,b".
      known += (known.empty() ? "" : ",") + code;
      continue;
    }
    WriteLog("! Launch string : skill code '" + code + "' of side " + std::to_string(side) +
             " is no commander skill : left out !");
    codes.Delete(code);
  }
  return known;
}

}  // namespace

void CheckLaunchSkillCodes() {
  launch.side1_skill_codes =
      KnownSkillCodes(launch.side1_skill_codes, launch.CommanderSkillCodes1, 1);
  launch.side2_skill_codes =
      KnownSkillCodes(launch.side2_skill_codes, launch.CommanderSkillCodes2, 2);
}

// The counts are taken from the launch data as it stands, and both sides get the same skill list.
std::string BuiltInLaunchParameters() {
  const std::string skills = "1ss,1se,1si,2dp,2ap,3ccp,3cpp,4dm,4am,5rpr,5crs";
  return "Maskva;btl_rnd_bg_ground_1;" + launch.team1_counts + ";" + launch.team2_counts + ";" +
         skills + ";" + skills + ";btl_rnd_bg_ground_1;1";
}

void SplitLaunchParameters(const std::string& parameters) {
  // Rosters are remade and skill maps emptied before any field is read, so none of their earlier
  // contents survive either form.
  launch.Team1RosterEntries.Create(7);
  launch.Team2RosterEntries.Create(7);
  launch.CommanderSkillCodes1.Clear();
  launch.CommanderSkillCodes2.Clear();
  launch.launch_parameters = parameters;
  auto field = [&](int64_t n) { return TextField(parameters, n, ";"); };

  // The jeep form returns after its own fields, leaving the rosters empty and battle_ground, the
  // counts, the skill strings and the score factor as they were.
  if (field(1) == "jptrvl") {
    launch.location_name = field(2);
    launch.scene_name = field(3) + ".scn";
    launch.jeep_condition = ParseInteger(field(4));
    launch.jeep_battery = ParseInteger(field(5));
    launch.jeep_capacity = ParseInteger(field(6));
    launch.credits = ParseInteger(field(7));
    return;
  }

  launch.location_name = field(1);
  launch.battle_ground = field(2);
  launch.team1_counts = field(3);
  launch.team2_counts = field(4);
  FillRoster(launch.Team1RosterEntries, launch.team1_counts);
  FillRoster(launch.Team2RosterEntries, launch.team2_counts);
  launch.side1_skill_codes = field(5);
  launch.side2_skill_codes = field(6);
  FillSkillCodes(launch.CommanderSkillCodes1, launch.side1_skill_codes);
  FillSkillCodes(launch.CommanderSkillCodes2, launch.side2_skill_codes);
  launch.scene_name = field(7) + ".scn";
  launch.score_factor = ParseInteger(field(8));
}

// Below 1 the life counts as 0 instead of being rounded: 0.6 gives 0, while 1.4 gives 1.
int64_t ResultLife(float life) { return life >= 1.0f ? RoundHalfEven(life) : 0; }

void ComputeResult() {
  // Side 1 is tested first, so when both sides are down to one unit or none the code is -1.
  const char* code = "0";
  if (battle_units.battle_units_side1 <= 1)
    code = "-1";
  else if (battle_units.battle_units_side2 <= 1)
    code = "1";

  std::string lives;
  Map<BattleUnit>& units = battle_units.BattleUnits;
  // Team 1 lives are joined by commas in map order: lives 10.2 and 0.5 give "10,0".
  for (units.Reset(); BattleUnit* unit = units.Next();) {
    if (unit->team != 1) continue;
    if (!lives.empty()) lives += ",";
    lives += std::to_string(ResultLife(unit->life));
  }
  launch.result_outcome = std::string(code) + ";" + lives;

  launch.result_score = 0;
  if (launch.score_factor <= 0) return;
  int64_t sum = 0;
  for (units.Reset(); BattleUnit* unit = units.Next();) {
    if (unit->team != 2) continue;
    int64_t worth = combat_droid_types.CombatDroidTypes.Read(unit->droid_type).rep_part;
    // Each team 2 unit adds rep_part times the life it lost: rep_part 3, life_max 100 and life
    // 40.0 add 180. The saturating steps hold huge values at the int64 limits.
    int64_t lost = SaturatingDifference(unit->life_max, FloatToInt(unit->life));
    sum = SaturatingSum(sum, SaturatingProduct(worth, lost));
  }
  // The sum is scaled by the factor over 100: a sum of 180 with factor 50 gives 90.
  float score = static_cast<float>(sum) / 100.0f * static_cast<float>(launch.score_factor);
  launch.result_score = RoundHalfEven(score);
}

std::string ResultLine() {
  return launch.location_name + ";" + launch.battle_ground + ";" + launch.result_outcome + ";" +
         std::to_string(launch.result_score);
}

void WriteResultLine() {
  ComputeResult();
  bool own_console = !stdout_valid();
  if (own_console) console_alloc();
  stdout_write(ResultLine());
  if (own_console) console_free();
}
