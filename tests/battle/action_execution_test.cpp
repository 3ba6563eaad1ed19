// The executor: firing at once or after turning toward the target, turning toward the next cell
// before walking, the end of a walk or a turn (back to the player with points left, or the end of
// the turn), the shot camera's distance, the commander's skills, and paths that cannot be walked.
#include "battle/action_execution.h"

#include "battle/battle_field.h"
#include "battle/turn_loop.h"
#include "battle_fixture.h"
#include "model/battle_choice.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/defs/commander_skills.h"

namespace {

class ActionExecutionTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    SetUpBattleField();
    weapon_types.GunTypes.FindOrAdd("gun").max_dist = 50;
    unit_ = Spawn(1, "plain", 1, 1);
    Act(unit_);
  }

  static void Act(const std::string& unit) {
    battle_turn.turn_unit = unit;
    battle_turn.turn_team = battle_units.BattleUnits.Read(unit).team;
    battle_turn.opposing_team = battle_turn.turn_team == 1 ? 2 : 1;
    battle_turn.turn_phase = kPhaseExecute;
  }

  // The enemies as the last choice saw them.
  static void Snapshot() {
    Map<BattleUnit>& snapshot = battle_choice.BattleUnitsSnapshot;
    snapshot.Clear();
    Map<BattleUnit>& units = battle_units.BattleUnits;
    for (units.Reset(); const BattleUnit* u = units.Next();)
      if (u->team == battle_turn.opposing_team) snapshot.FindOrAdd(units.CurrentKey()) = *u;
  }

  // One frame of execution after the turn loop's refresh of the grids; the action step it left.
  static int64_t Step() {
    battle_values.battle_over = 1;
    UpdateDroidBattle();
    battle_values.battle_over = 0;
    ExecuteBattleUnitAction();
    return battle_turn.turn_action_step;
  }

  // Frames until the action is over; the number of frames.
  static int RunToEnd() {
    int frames = 1;
    while (Step() != 0 && frames < 1000) ++frames;
    return frames;
  }

  BattleUnit& U() { return Unit(unit_); }
  std::string unit_;
};

TEST_F(ActionExecutionTest, ATargetInSightIsFiredAtWithoutMovingAfterTurningTowardIt) {
  const std::string ahead = Spawn(2, "plain", 6, 1);
  const std::string aside = Spawn(2, "plain", 1, 6);
  Snapshot();
  // Facing +x the unit fires at once, its path dropped.
  U().target = Unit(ahead).unit_number;
  U().path.Append() = {2, 1};
  U().action_step = 1;
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(U().path.Empty());
  EXPECT_EQ(U().action_points_left, -1);
  EXPECT_EQ(U().action, "none");
  EXPECT_EQ(battle_shots.PendingShots.Size(), 1);
  EXPECT_EQ(U().cell_x, 1);

  // A target at +z: a unit without a top turns its body first.
  battle_shots.PendingShots.Clear();
  U().target = Unit(aside).unit_number;
  U().action_step = 1;
  EXPECT_GT(RunToEnd(), 5);
  EXPECT_FLOAT_EQ(U().body_yaw, 360.0f);
  EXPECT_EQ(battle_shots.PendingShots.Size(), 1);

  // A unit with a top turns only its top.
  const std::string turreted = Spawn(1, "turreted", 3, 3);
  Act(turreted);
  Snapshot();
  BattleUnit& t = Unit(turreted);
  t.target = Unit(aside).unit_number;
  t.action_step = 3;
  t.dest_x = 1;
  t.dest_z = 6;
  battle_shots.PendingShots.Clear();
  RunToEnd();
  EXPECT_FLOAT_EQ(t.body_yaw, 90.0f);
  EXPECT_NEAR(t.top_yaw, 326.31f, 0.01f);  // toward (1, 6) from (3, 3)
  EXPECT_EQ(battle_shots.PendingShots.Size(), 1);
}

TEST_F(ActionExecutionTest, AWalkTurnsFirstWhenNeededAndEndsByWhoChoseIt) {
  // Facing the next cell the unit starts at once.
  U().path.Append() = {2, 1};
  U().path.Append() = {2, 2};
  U().action_points_left = 4;
  U().action_step = 1;
  battle_turn.turn_chosen_automatically = 0;
  EXPECT_EQ(Step(), 2);
  EXPECT_GT(U().world_x, 1.0f);
  int frames = RunToEnd();
  EXPECT_LT(frames, 100);
  EXPECT_EQ(U().cell_x, 2);
  EXPECT_EQ(U().cell_z, 2);
  EXPECT_FLOAT_EQ(U().body_yaw, 360.0f);  // turned toward +z before the second cell
  EXPECT_EQ(U().action_points_left, 2);
  // A manual move with points left hands the turn back to the player.
  EXPECT_EQ(battle_turn.turn_phase, kPhaseContinue);
  EXPECT_FLOAT_EQ(U().world_x, 2.0f);

  // An automatic one ends the turn.
  battle_turn.turn_phase = kPhaseExecute;
  battle_turn.turn_chosen_automatically = 1;
  U().path.Append() = {2, 3};
  U().action_step = 1;
  RunToEnd();
  EXPECT_EQ(U().cell_z, 3);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
}

TEST_F(ActionExecutionTest, ATurnInPlaceCostsAPointAndGivesTheTurnBackWhileAnyAreLeft) {
  for (int8_t points : {1, 3}) {
    SCOPED_TRACE(points);
    battle_turn.turn_phase = kPhaseExecute;
    U().action_points_left = points;
    U().body_target_yaw = U().body_yaw < 180 ? 270 : 90;
    U().body_turn_dir = 1;
    U().action_step = 6;
    RunToEnd();
    EXPECT_EQ(U().action_points_left, points - 1);
    EXPECT_EQ(battle_turn.turn_phase, points > 1 ? kPhaseContinue : kPhaseExecute);
  }
}

TEST_F(ActionExecutionTest, AWalkWithNoCellLeftOrItsNextCellTakenEndsAtOnce) {
  U().action_step = 1;
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(U().action, "none");

  Spawn(2, "plain", 2, 1);
  U().path.Append() = {2, 1};
  U().path.Append() = {3, 1};
  U().action_step = 1;
  EXPECT_EQ(Step(), 0);
  EXPECT_TRUE(U().path.Empty());
  EXPECT_EQ(U().cell_x, 1);
}

TEST_F(ActionExecutionTest, TheShotCameraNeverFollowsAShotAtANearTarget) {
  engine_config.cdrd_camshot_rnd_freq_perc = 100;
  const std::string target = Spawn(2, "plain", 6, 1);  // 5 cells away
  Snapshot();
  for (float min_dist : {5.0f, 4.9f}) {
    engine_config.cdrd_camshot_min_dist = min_dist;
    battle_shots.PendingShots.Clear();
    U().target = Unit(target).unit_number;
    U().action_step = 1;
    Step();
    ASSERT_EQ(battle_shots.PendingShots.Size(), 1);
    EXPECT_EQ(battle_shots.PendingShots.First()->camera, min_dist < 5.0f ? 1 : 0);
  }
}

TEST_F(ActionExecutionTest, ASkillRaisesAShieldOrSetsTheEffectOfItsKind) {
  const std::string commander = std::to_string(SpawnBattleCommander(1, kCommanderType));
  Act(commander);
  CommanderSkill& plus = commander_skills.CommanderSkills.FindOrAdd("2ap");
  plus = {"Attack Plus", "attack", 20.0f, 900, 2, "", ""};
  CommanderSkill& minus = commander_skills.CommanderSkills.FindOrAdd("4am");
  minus = {"Attack Minus", "attack", -20.0f, 300, 4, "", ""};
  BattleChoiceState& c = battle_choice;
  auto apply = [&](const std::string& code, const std::string& kind) {
    c.skill_target = unit_;
    c.skill_code = code;
    c.skill_kind = kind;
    c.skill_selected = 1;
    Unit(commander).readiness = 100;
    Unit(commander).action_step = 10;
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Unit(commander).readiness, 0);
    EXPECT_EQ(c.skill_selected, 0);
    EXPECT_EQ(c.skill_kind, "");
  };

  apply("1si", "anti_shock");
  EXPECT_EQ(U().shield_kind, "anti_shock");
  EXPECT_GT(U().shield_time, 0);
  EXPECT_TRUE(U().buffs.Empty());

  apply("2ap", "attack");
  ASSERT_TRUE(U().buffs.Find("attack"));
  EXPECT_EQ(U().buffs.Find("attack")->skill_code, "2ap");
  EXPECT_FLOAT_EQ(U().buffs.Find("attack")->value, 20.0f);
  EXPECT_EQ(U().title_dirty, 1);
  U().buffs.Find("attack")->tick_countdown = 17;
  // A later skill of the same kind wins; the running tick stays.
  apply("4am", "attack");
  EXPECT_EQ(U().buffs.Size(), 1);
  EXPECT_FLOAT_EQ(U().buffs.Find("attack")->value, -20.0f);
  EXPECT_EQ(U().buffs.Find("attack")->duration, 300);
  EXPECT_EQ(U().buffs.Find("attack")->tick_countdown, 17);
}

}  // namespace
