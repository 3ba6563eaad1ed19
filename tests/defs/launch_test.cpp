/*
 * Tests SplitLaunchParameters, which splits a semicolon-separated launch string into the launch
 * globals and the scene name. The tests cover both the battle form and the jeep-travel form of
 * that string. They also test ComputeResult, which builds the result from the side totals, the
 * lives of side 1's units and the life lost by side 2's units weighted by their type's rep_part.
 * Loops that reuse globals call ResetGameState or clear the units first, so each case starts
 * fresh.
 */
#include "defs/launch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/battle_units.h"
#include "model/data_model.h"
#include "model/defs/combat_droid_types.h"
#include "support/game_test.h"

namespace {

using LaunchTest = GameTest;

// Collects keys in the map's own walk order, not sorted; callers that compare against a written
// list sort both sides.
std::vector<std::string> Keys(Map<SkillCode>& codes) {
  std::vector<std::string> keys;
  for (codes.Reset(); codes.Next();) keys.push_back(codes.CurrentKey());
  return keys;
}

// The ground name is also the scene name with ".scn" appended. Rows 1 to 6 of both rosters get the
// same types, ten of each and one commander.
TEST_F(LaunchTest, TheBuiltInStringFillsLocationRostersSkillsAndFactor) {
  SplitLaunchParameters(BuiltInLaunchParameters());
  EXPECT_EQ(launch.location_name, "Maskva");
  EXPECT_EQ(launch.battle_ground, "btl_rnd_bg_ground_1");
  EXPECT_EQ(world_values.scene_name, "btl_rnd_bg_ground_1.scn");
  EXPECT_EQ(launch.score_factor, 1);
  const char* types[] = {"light_raider_1", "heavy_droid_1", "grenader_1",
                         "sniper_1",       "emi_1",         "komander_1"};
  for (int64_t i = 1; i <= 6; ++i) {
    int64_t count = i == 6 ? 1 : 10;
    for (FixedArray<RosterEntry>* roster :
         {&launch.Team1RosterEntries, &launch.Team2RosterEntries}) {
      EXPECT_EQ((*roster)[i].droid_type, types[i - 1]) << i;
      EXPECT_EQ((*roster)[i].count, count) << i;
    }
  }
  // Row 0 of a roster is never filled.
  EXPECT_EQ(launch.Team1RosterEntries[0].droid_type, "");
  EXPECT_EQ(launch.CommanderSkillCodes1.Size(), 11);
  EXPECT_EQ(launch.CommanderSkillCodes2.Size(), 11);
  EXPECT_NE(launch.CommanderSkillCodes1.Find("5crs"), nullptr);
}

// The fields in order are location, ground, side 1 counts, side 2 counts, side 1 skills, side 2
// skills, scene and factor.
TEST_F(LaunchTest, SplitEdgeCases) {
  struct Case {
    const char* parameters;
    const char* location;
    const char* ground;
    const char* scene;
    std::vector<int64_t> team1_counts;  // rows 1 to 6
    std::vector<std::string> skills1;   // keys of side 1
    int64_t score_factor;
  } cases[] = {
      // Short count lists leave 0 for the missing types; a repeated code is one key.
      {"Loc;Gr;5,3;1;a,b,a;;sc;7", "Loc", "Gr", "sc.scn", {5, 3, 0, 0, 0, 0}, {"a", "b"}, 7},
      // An empty skill list adds the empty key; a factor that is no number is 0.
      {"Loc;Gr;;;;;sc;x", "Loc", "Gr", "sc.scn", {0, 0, 0, 0, 0, 0}, {""}, 0},
      // Missing fields are empty.
      {"Only", "Only", "", ".scn", {0, 0, 0, 0, 0, 0}, {""}, 0},
      // The field count of a skill list comes from its commas.
      {"L;G;1,2,3,4,5,6,7;0;x,;y;s;-3", "L", "G", "s.scn", {1, 2, 3, 4, 5, 6}, {"x", ""}, -3},
  };
  for (const Case& c : cases) {
    // Without the reset, world values set by the previous case would remain.
    ResetGameState();
    SplitLaunchParameters(c.parameters);
    SCOPED_TRACE(c.parameters);
    EXPECT_EQ(launch.location_name, c.location);
    EXPECT_EQ(launch.battle_ground, c.ground);
    EXPECT_EQ(world_values.scene_name, c.scene);
    for (int64_t i = 1; i <= 6; ++i)
      EXPECT_EQ(launch.Team1RosterEntries[i].count, c.team1_counts[i - 1]);
    std::vector<std::string> skills = Keys(launch.CommanderSkillCodes1);
    std::sort(skills.begin(), skills.end());
    std::vector<std::string> expected = c.skills1;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(skills, expected);
    EXPECT_EQ(launch.score_factor, c.score_factor);
  }
}

TEST_F(LaunchTest, TheJeepArrivalFormSetsOnlyLocationSceneAndJeep) {
  // The jeep form reads location, scene, condition, battery, capacity and credits; the rosters,
  // skills and factor stay empty or zero.
  SplitLaunchParameters("jptrvl;Nordvik;arrival;55;66;77;1234;9");
  EXPECT_EQ(launch.location_name, "Nordvik");
  EXPECT_EQ(launch.battle_ground, "");
  EXPECT_EQ(world_values.scene_name, "arrival.scn");
  EXPECT_EQ(launch.jeep_condition, 55);
  EXPECT_EQ(launch.jeep_battery, 66);
  EXPECT_EQ(launch.jeep_capacity, 77);
  EXPECT_EQ(launch.credits, 1234);
  EXPECT_EQ(launch.Team1RosterEntries[1].droid_type, "");
  EXPECT_TRUE(launch.CommanderSkillCodes1.Empty());
  EXPECT_EQ(launch.score_factor, 0);
  ComputeResult();
  // With the battle ground empty, the result line begins with the location followed by two
  // semicolons.
  EXPECT_EQ(ResultLine().rfind("Nordvik;;", 0), 0u) << ResultLine();

  // Only the exact marker chooses the jeep form.
  ResetGameState();
  // Here the marker is read as an ordinary location, and each later field shifts into the battle
  // layout.
  SplitLaunchParameters("JPTRVL;Nordvik;arrival");
  EXPECT_EQ(launch.location_name, "JPTRVL");
  EXPECT_EQ(launch.battle_ground, "Nordvik");
}

TEST_F(LaunchTest, ASplitStartsFromEmptyRostersAndSkills) {
  SplitLaunchParameters(BuiltInLaunchParameters());
  // A second split first empties everything the built-in string filled.
  SplitLaunchParameters("jptrvl;Nordvik;arrival;55;66;77;1234;9");
  EXPECT_EQ(launch.Team1RosterEntries[1].droid_type, "");
  EXPECT_EQ(launch.Team2RosterEntries[6].count, 0);
  EXPECT_TRUE(launch.CommanderSkillCodes1.Empty());
  EXPECT_TRUE(launch.CommanderSkillCodes2.Empty());

  SplitLaunchParameters("L;G;1;1;a;b;s;1");
  // The later skill list replaces "a" instead of adding to it, and the empty side 2 field gives
  // the single empty key.
  SplitLaunchParameters("L;G;1;1;c;;s;1");
  EXPECT_EQ(Keys(launch.CommanderSkillCodes1), std::vector<std::string>{"c"});
  EXPECT_EQ(Keys(launch.CommanderSkillCodes2), std::vector<std::string>{""});
}

struct Unit {
  const char* key;
  int8_t team;
  const char* type;
  int64_t life_max;
  float life;
};

// FindOrAdd means a repeated key overwrites the earlier unit instead of adding a second one.
void AddUnits(std::initializer_list<Unit> units) {
  for (const Unit& u : units) {
    BattleUnit& unit = battle_units.BattleUnits.FindOrAdd(u.key);
    unit.droid_type = u.type;
    unit.team = u.team;
    unit.life_max = u.life_max;
    unit.life = u.life;
  }
}

TEST_F(LaunchTest, OutsideABattleTheResultIsBeatenWithNoLivesAndNoScore) {
  SplitLaunchParameters(BuiltInLaunchParameters());
  ComputeResult();
  // The result reads location, ground, outcome, lives and score. With both side totals at 0 the
  // outcome is -1, the lives list is empty and the score is 0.
  EXPECT_EQ(ResultLine(), "Maskva;btl_rnd_bg_ground_1;-1;;0");
}

TEST_F(LaunchTest, OutcomeCodeFromTheSideTotals) {
  struct Case {
    int64_t side1, side2;
    const char* code;
  } cases[] = {
      {0, 0, "-1"}, {1, 50, "-1"}, {2, 1, "1"}, {2, 0, "1"}, {2, 2, "0"}, {1, 1, "-1"},
  };
  for (const Case& c : cases) {
    battle_units.battle_units_side1 = c.side1;
    battle_units.battle_units_side2 = c.side2;
    ComputeResult();
    EXPECT_EQ(launch.result_outcome, std::string(c.code) + ";") << c.side1 << " " << c.side2;
  }
}

TEST_F(LaunchTest, LivesOfThePlayersUnitsInMapOrder) {
  // Single-character keys fall into buckets in the order of their bytes: "1", "2", "3", "4".
  AddUnits({{"3", 1, "komander_1", 150, 112.5f},
            {"1", 1, "sniper_1", 100, 87.6f},
            {"4", 2, "sniper_1", 100, 50.0f},
            {"2", 1, "sniper_1", 100, 0.4f}});
  battle_units.battle_units_side1 = 200;
  battle_units.battle_units_side2 = 50;
  ComputeResult();
  EXPECT_EQ(launch.result_outcome, "0;88,0,112");
}

TEST_F(LaunchTest, ScoreFromTheEnemysLostLife) {
  combat_droid_types.CombatDroidTypes.FindOrAdd("heavy_droid_1").rep_part = 10;
  combat_droid_types.CombatDroidTypes.FindOrAdd("sniper_1").rep_part = 3;
  struct Case {
    int64_t factor;
    std::initializer_list<Unit> units;
    int64_t score;
  } cases[] = {
      // Destroyed at -15.2: the truncated life is -15, so 120 - (-15) = 135 points of worth 10;
      // 1350 / 100 = 13.5 rounds to the even 14.
      {1, {{"1", 2, "heavy_droid_1", 120, -15.2f}}, 14},
      {2, {{"1", 2, "heavy_droid_1", 120, -15.2f}}, 27},
      {0, {{"1", 2, "heavy_droid_1", 120, -15.2f}}, 0},
      {-4, {{"1", 2, "heavy_droid_1", 120, -15.2f}}, 0},
      // Own units and unknown types add nothing; 3 * (100 - 49) = 153 -> 1.53 -> 2.
      {1,
       {{"1", 1, "heavy_droid_1", 120, 0.0f},
        {"2", 2, "unknown", 100, 0.0f},
        {"3", 2, "sniper_1", 100, 49.9f}},
       2},
  };
  for (const Case& c : cases) {
    // Units are cleared per case, so earlier units do not add to the next case's score.
    battle_units.BattleUnits.Clear();
    launch.score_factor = c.factor;
    AddUnits(c.units);
    ComputeResult();
    EXPECT_EQ(launch.result_score, c.score) << "factor " << c.factor;
  }
}

TEST_F(LaunchTest, AbsurdLivesAndWorthsSaturateInsteadOfOverflowing) {
  combat_droid_types.CombatDroidTypes.FindOrAdd("big").rep_part = INT64_MAX;
  // The unit with life -1e30 against an INT64_MAX maximum and worth goes far past the 64-bit
  // range, and the NaN life is fed in alongside it. The check only requires the score to come out
  // large and positive.
  AddUnits({{"1", 2, "big", INT64_MAX, -1e30f}, {"2", 2, "big", 5, std::nanf("")}});
  launch.score_factor = 1;
  ComputeResult();
  EXPECT_GT(launch.result_score, int64_t{90'000'000'000'000'000});
}

}  // namespace
