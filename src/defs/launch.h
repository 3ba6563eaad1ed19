// The launch parameters a starting program hands this location (";"-separated: location, battle
// ground, both teams' droid counts and commander skills, scene, score factor; or the jeep-arrival
// form "jptrvl;location;scene;condition;battery;capacity;credits"), and the result line the
// location answers with at its normal end: location;battle ground;outcome;lives;score.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct RosterEntry {
  std::string droid_type;
  int64_t count;
};

struct SkillCode {};  // the skill maps only tell which codes a side has

struct LaunchState {
  std::string launch_parameters;
  std::string location_name;
  std::string battle_ground;
  std::string team1_counts = "10,10,10,10,10,1";
  std::string team2_counts = "10,10,10,10,10,1";
  // Index 0 is never used; 1 to 6 follow the droid type list.
  FixedArray<RosterEntry> Team1RosterEntries{7};
  FixedArray<RosterEntry> Team2RosterEntries{7};
  std::string side1_skill_codes;
  std::string side2_skill_codes;
  Map<SkillCode> CommanderSkillCodes1;
  Map<SkillCode> CommanderSkillCodes2;
  int64_t score_factor = 0;
  std::string result_outcome;  // outcome code ";" lives list
  int64_t result_score = 0;
};
extern LaunchState launch;

// The six combat-droid types in the order of the counts.
inline constexpr char kDroidTypeList[] =
    "light_raider_1,heavy_droid_1,grenader_1,sniper_1,emi_1,komander_1";

// The string the program uses when no starter hands one over.
std::string BuiltInLaunchParameters();

// Fills the launch data from the string. The scene it names is replaced by the start-up right
// after; the lasting effects are the location, battle ground, rosters, skills and score factor.
void SplitLaunchParameters(const std::string& parameters);

// Computes result_outcome and result_score from the battle units.
void ComputeResult();
// The whole result line, without a line end.
std::string ResultLine();
// Computes the result and writes its line to standard output (a console is made when there is
// none).
void WriteResultLine();
