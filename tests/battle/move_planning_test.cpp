// Where a droid of the computer goes: toward the enemy it rates highest among those it sees or
// hears, else by its movement mode; and the two cell pickers.
#include "battle/move_planning.h"

#include <set>

#include "battle/auto_choice.h"
#include "battle/turn_loop.h"
#include "battle_fixture.h"
#include "model/battle_turn.h"
#include "platform/system.h"

namespace {

class MovePlanningTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    DroidType("plain", false).view_distance = 10;
    planner_ = Spawn(2, "plain", 0, 0);
  }

  // The planning as the automatic choice runs it: the grids of the frame, the enemies' snapshot.
  void Plan() {
    battle_turn.turn_unit = planner_;
    battle_turn.turn_team = 2;
    battle_turn.opposing_team = 1;
    battle_values.battle_over = 1;
    UpdateTurnLoop();
    TakeEnemySnapshot(false);
    Unit(planner_).action_points_left = Unit(planner_).action_points;
    PlanBattleUnitMove(planner_);
  }

  static bool Beside(const BattleUnit& u, const BattleUnit& enemy) {
    return std::abs(u.dest_x - enemy.cell_x) <= 1 && std::abs(u.dest_z - enemy.cell_z) <= 1;
  }

  BattleUnit& Planner() { return Unit(planner_); }
  std::string planner_;
};

TEST_F(MovePlanningTest, ThePreferredTypeGoesBeforeACloserWeakerEnemy) {
  CombatDroidType& t = DroidType("plain", false);
  t.view_distance = 10;
  t.bonus_damage = {"turreted", 1.5f};
  const std::string weak = Spawn(1, "plain", 3, 0, 100.0f);
  Unit(weak).life = 5.0f;  // 5 %: +3, and 3 cells away within 4 points: +5
  const std::string preferred = Spawn(1, "turreted", 6, 3);  // +10
  Plan();
  EXPECT_EQ(Planner().target, Unit(preferred).unit_number);
  EXPECT_TRUE(Beside(Planner(), Unit(preferred)));
  EXPECT_EQ(Planner().action_step, 1);
  EXPECT_EQ(Planner().path.Size(), 4);  // one cell per point
}

TEST_F(MovePlanningTest, AnEnemyBelowTenPercentOfALargeLifeIsRatedWeak) {
  // 20 of 250 is 8 %: the weak one is chosen over an unhurt one, whichever the map holds first.
  for (bool weak_first : {true, false}) {
    SCOPED_TRACE(weak_first);
    battle_units.BattleUnits.Clear();
    turn_order.TurnOrder.Clear();
    planner_ = Spawn(2, "plain", 0, 0);
    std::string weak, whole;
    for (bool spawn_weak : {weak_first, !weak_first})
      (spawn_weak ? weak : whole) = Spawn(1, "plain", spawn_weak ? 6 : 0, spawn_weak ? 0 : 6, 250);
    Unit(weak).life = 20.0f;
    Plan();
    EXPECT_EQ(Planner().target, Unit(weak).unit_number);
  }
}

TEST_F(MovePlanningTest, AnEnemyOnlyHeardIsApproachedAndOneWithoutAFreeCellBesideIsSkipped) {
  CombatDroidType& t = DroidType("plain", false);
  t.view_distance = 0;
  t.hear_dist = 8;
  t.bonus_damage = {"turreted", 1.5f};
  const std::string boxed_in = Spawn(1, "turreted", 6, 6);
  for (int32_t x = 5; x <= 7; ++x)
    for (int32_t z = 5; z <= 7; ++z)
      if (x != 6 || z != 6) battle_field.BlockedBattleCells.Append() = {x, z, 1};
  const std::string heard = Spawn(1, "plain", 4, 0);
  Plan();
  // The preferred one, heard too, is boxed in: the next is approached.
  EXPECT_NE(Planner().target, Unit(boxed_in).unit_number);
  EXPECT_EQ(Planner().target, Unit(heard).unit_number);
  EXPECT_TRUE(Beside(Planner(), Unit(heard)));
  EXPECT_EQ(Planner().action_step, 1);

  // Out of earshot and out of sight: no enemy to approach.
  t.hear_dist = 1;
  Planner().target = 0;
  Planner().action_step = 0;
  Planner().move_mode = kMoveModeNoMove;
  Plan();
  EXPECT_EQ(Planner().target, 0);
  EXPECT_EQ(Planner().action_step, 0);
}

TEST_F(MovePlanningTest, WithoutAnEnemyTheMovementModeDecides) {
  // A random turn uses up the turn.
  Planner().move_mode = kMoveModeRandomTurn;
  Planner().body_yaw = 90.0f;
  Plan();
  EXPECT_EQ(Planner().action_step, 5);
  EXPECT_EQ(Planner().action_points_left, 0);
  EXPECT_EQ(Planner().target, 0);
  EXPECT_GE(Planner().body_target_yaw, 0);
  EXPECT_LE(Planner().body_target_yaw, 360);

  // A random walk goes to a reachable cell within the points left.
  Planner().move_mode = kMoveModeRandomMove;
  Planner().action_step = 0;
  Plan();
  EXPECT_EQ(Planner().action_step, 1);
  const GridCell* last = Planner().path.Last();
  ASSERT_NE(last, nullptr);
  EXPECT_LE(std::max(std::abs(last->x), std::abs(last->z)), 3);

  // With one point the square holds only the unit's own cell: it stays.
  DroidType("plain", false).active_point = 1;
  const std::string still = Spawn(2, "plain", 7, 7);
  planner_ = still;
  Plan();
  EXPECT_EQ(Unit(still).action_step, 0);
  EXPECT_TRUE(Unit(still).path.Empty());
}

TEST_F(MovePlanningTest, AFreeCellBesideACornerLiesOnTheGrid) {
  battle_values.battle_over = 1;
  UpdateTurnLoop();
  std::set<std::pair<int64_t, int64_t>> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    rand_seed(seed);
    int64_t x = -1, z = -1;
    ChooseFreeNeighbourCell(0, 0, x, z);
    seen.insert({x, z});
  }
  // The planner holds (0, 0); the other three cells of the corner's block are free.
  EXPECT_EQ(seen, (std::set<std::pair<int64_t, int64_t>>{{1, 0}, {0, 1}, {1, 1}}));
  int64_t x = 5, z = 5;
  for (int32_t cx = 0; cx <= 1; ++cx)
    for (int32_t cz = 0; cz <= 1; ++cz) battle_field.BlockedBattleCells.Append() = {cx, cz, 1};
  UpdateTurnLoop();
  ChooseFreeNeighbourCell(0, 0, x, z);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(z, 5);
}

}  // namespace
