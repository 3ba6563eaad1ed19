// The launch data: the parameters a starting program hands this location, the rosters and skills
// of both sides, and the result the location answers with.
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
  // The jeep-arrival form's jeep and money, as given: a new game starts from its own values.
  int64_t jeep_condition = 0;
  int64_t jeep_battery = 0;
  int64_t jeep_capacity = 0;
  int64_t credits = 0;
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
// Owner: defs/launch
inline LaunchState launch;

// The six combat-droid types in the order of the counts.
inline constexpr char kDroidTypeList[] =
    "light_raider_1,heavy_droid_1,grenader_1,sniper_1,emi_1,komander_1";
