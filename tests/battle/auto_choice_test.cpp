// The computer's choice: a commander's skill for the own unit that needs it most (or a curse on an
// enemy), and a droid that fires at its target when it can and plans a move when it cannot.
#include "battle/auto_choice.h"

#include "battle/turn_loop.h"
#include "battle_fixture.h"
#include "model/battle_choice.h"
#include "model/battle_turn.h"
#include "model/defs/commander_skills.h"
#include "model/launch.h"
#include "platform/system.h"

namespace {

class AutoChoiceTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    for (const auto& [code, kind] : {std::pair{"5rpr", "recovery"},
                                     {"1ss", "anti_shock"},
                                     {"1se", "anti_energy"},
                                     {"1si", "anti_impact"},
                                     {"2dp", "shield"},
                                     {"2ap", "attack"},
                                     {"4am", "attack"}})
      commander_skills.CommanderSkills.FindOrAdd(code).kind = kind;
    commander_ = std::to_string(SpawnBattleCommander(2, kCommanderType));
    enemy_ = Spawn(1, "plain", 1, 1);
  }

  // The side of team 2 holds exactly these codes.
  static void Hold(std::initializer_list<const char*> codes) {
    launch.CommanderSkillCodes2.Clear();
    for (const char* code : codes) launch.CommanderSkillCodes2.FindOrAdd(code);
  }

  // The choice of the unit's turn, as the turn loop starts it.
  static void Choose(const std::string& unit) {
    battle_turn.turn_unit = unit;
    battle_turn.turn_team = battle_units.BattleUnits.Read(unit).team;
    battle_turn.opposing_team = battle_turn.turn_team == 1 ? 2 : 1;
    battle_values.battle_over = 1;
    UpdateTurnLoop();  // the grids of this frame
    ChooseBattleUnitActionAuto();
  }

  static int64_t ScoreOf(const std::string& key) {
    for (const UnitAssessment& a : Items(battle_choice.OwnAssessment))
      if (a.key == key) return a.score;
    return -100;
  }

  std::string commander_, enemy_;
};

TEST_F(AutoChoiceTest, ABadlyDamagedUnitIsRepairedAndNothingIsDividedByZero) {
  Hold({"5rpr"});
  EXPECT_EQ(battle_choice.repair_available, 0);
  const std::string hurt = Spawn(2, "plain", 6, 6, 2.6f);  // life_max 3: its percent is 87
  const std::string low = Spawn(2, "plain", 6, 4, 10.0f);
  Unit(low).life = 4.0f;
  Choose(commander_);
  EXPECT_EQ(Unit(commander_).action_step, 10);
  EXPECT_EQ(battle_choice.skill_target, low);
  EXPECT_EQ(battle_choice.skill_code, "5rpr");
  EXPECT_EQ(battle_choice.skill_kind, "recovery");
  EXPECT_EQ(ScoreOf(low), 15 + 3);
  EXPECT_EQ(ScoreOf(hurt), 3);
  EXPECT_EQ(Items(battle_choice.EnemyAssessment).front().key, enemy_);
  for (const UnitAssessment& a : Items(battle_choice.OwnAssessment))
    if (a.key == hurt) {
      EXPECT_EQ(a.life_percent, 87);
    }
  EXPECT_EQ(battle_choice.repair_available, 1);
}

TEST_F(AutoChoiceTest, AShieldAnswersTheLastHitAndARunningShieldCountsAgainst) {
  Hold({"1ss", "2dp"});
  const std::string zapped = Spawn(2, "plain", 6, 6);
  Unit(zapped).last_hit_type = "electro";
  Unit(zapped).shield_time = 0;
  const std::string shielded = Spawn(2, "plain", 6, 4);
  Unit(shielded).shield_time = 10;
  Choose(commander_);
  EXPECT_EQ(ScoreOf(zapped), 4 + 3);
  EXPECT_EQ(ScoreOf(shielded), 1 + 3 - 6);
  EXPECT_EQ(battle_choice.skill_target, zapped);
  EXPECT_EQ(battle_choice.skill_code, "1ss");
}

TEST_F(AutoChoiceTest, OnlyASideThatHoldsACurseCursesAndABestUnitWithoutASkillGetsNone) {
  Spawn(2, "plain", 6, 6);
  int curses = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    rand_seed(seed);
    Hold({"2dp"});
    Choose(commander_);
    EXPECT_EQ(Unit(commander_).action_step, 10);
    EXPECT_NE(battle_choice.skill_target, enemy_);

    rand_seed(seed);
    Hold({"4am"});
    Choose(commander_);
    if (battle_choice.skill_target == enemy_ && Unit(commander_).action_step == 10) {
      EXPECT_EQ(battle_choice.skill_code, "4am");
      ++curses;
    } else {
      // Nothing to propose for the own unit: the commander passes and keeps its readiness.
      EXPECT_EQ(Unit(commander_).action_step, 0);
    }
    battle_choice.skill_target.clear();
  }
  EXPECT_GT(curses, 0);
  EXPECT_LT(curses, 20);
}

TEST_F(AutoChoiceTest, ADroidFiresAtATargetInRangeAndInSightElsePlansAMove) {
  UseGrid(kSceneBigBattle);
  weapon_types.GunTypes.FindOrAdd("gun").max_dist = 15;
  const std::string droid = Spawn(2, "plain", 13, 1);
  const std::string target = Spawn(1, "plain", 1, 1);
  Unit(droid).target = Unit(target).unit_number;
  Unit(droid).path.Append() = {12, 1};
  Choose(droid);
  EXPECT_EQ(Unit(droid).action_step, 3);
  EXPECT_TRUE(Unit(droid).path.Empty());
  EXPECT_EQ(Unit(droid).dest_x, 1);

  // Another droid in between blocks the line: the droid moves instead.
  Unit(droid).action_step = 0;
  Spawn(1, "plain", 7, 1);
  Choose(droid);
  EXPECT_NE(Unit(droid).action_step, 3);

  // A target that has died is dropped before anything else.
  Unit(droid).action_step = 0;
  Unit(target).life = 0.0f;
  Choose(droid);
  EXPECT_NE(Unit(droid).target, Unit(target).unit_number);
  EXPECT_FALSE(battle_choice.BattleUnitsSnapshot.Find(target));
  EXPECT_FALSE(battle_choice.BattleUnitsSnapshot.Find(commander_));
}

}  // namespace
