// The turn loop: the grid occupancy, the queued shots, whose turn it is (stunned units and
// unready commanders passed over, at most one pass a frame), the end of a turn once its shots are
// gone, the player's idle time, the cell under the pointer while a person plays or points, and
// the turn order's phases.
#include "battle/turn_loop.h"

#include "battle/battle_units_frame.h"
#include "battle/cell_pick.h"
#include "battle/turn_order.h"
#include "battle/unit_destruction.h"
#include "battle_fixture.h"
#include "core/number_pools.h"
#include "model/battle_pointer.h"
#include "model/battle_shots.h"
#include "model/battle_turn.h"
#include "model/frame_loop.h"
#include "model/path_requests.h"
#include "model/shots.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "scene/object_entities.h"

namespace {

class TurnLoopTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // No enemy in sight and nowhere to go: an automatic turn chooses nothing and ends.
    DroidType("plain", false).active_point = 1;
  }

  // One frame of the battle as the frame loop runs it.
  static void Frame() {
    UpdateTurnLoop();
    UpdateBattleUnits();
  }

  static std::vector<int64_t> Order() {
    std::vector<int64_t> numbers;
    for (const TurnOrderEntry& e : Items(turn_order.TurnOrder)) numbers.push_back(e.unit_number);
    return numbers;
  }
};

TEST_F(TurnLoopTest, OccupancyMarksLivingDroidsOverBlockedCellsAndNothingOffTheGrid) {
  const std::string a = Spawn(1, "plain", 2, 2);
  const std::string dead = Spawn(2, "plain", 5, 5);
  Unit(dead).life = 0.0f;
  const std::string commander = std::to_string(SpawnBattleCommander(2, kCommanderType));
  ASSERT_EQ(Unit(commander).cell_x, 4);
  List<BlockedCell>& blocked = battle_field.BlockedBattleCells;
  blocked.Append() = {2, 2, 5};  // under unit a
  blocked.Append() = {3, 3, 0};  // a value of 0 stays free
  blocked.Append() = {6, 1, 7};
  blocked.Append() = {8, 8, 9};  // off the 8 x 8 grid, inside the grid array's spare row
  blocked.Append() = {40, -3, 9};
  battle_values.battle_over = 1;
  UpdateTurnLoop();

  const BattleGridState& g = battle_grid;
  EXPECT_EQ(g.BattleGrid(2, 2), Unit(a).unit_number);
  EXPECT_EQ(g.BattleGrid(6, 1), 7);
  EXPECT_EQ(g.BattleGrid(3, 3), 0);
  EXPECT_EQ(g.BattleGrid(5, 5), 0);  // a destroyed unit stands nowhere
  // The commanders hover beyond the grid: the grid-centre cell their record keeps stays free.
  EXPECT_EQ(g.BattleGrid(4, 4), 0);
  EXPECT_EQ(g.BattleGrid(8, 8), 0);
  for (int64_t x = 0; x < 8; ++x)
    for (int64_t z = 0; z < 8; ++z)
      EXPECT_EQ(g.PathGrid(x, z), g.BattleGrid(x, z) != 0 ? 1 : 0) << x << "," << z;
  EXPECT_EQ(ErrorLines(), Texts{});
}

TEST_F(TurnLoopTest, QueuedShotsLeaveWhenDueEvenAfterTheBattleIsOver) {
  const std::string shooter = Spawn(1, "plain", 1, 3);
  const std::string target = Spawn(2, "plain", 6, 3);
  const std::string gone = Spawn(2, "plain", 6, 5);
  const int64_t s = Unit(shooter).unit_number, t = Unit(target).unit_number;
  Unit(gone).life = 0.0f;
  List<PendingShot>& queue = battle_shots.PendingShots;
  queue.Append() = {s, 0, 1, t, 0};
  queue.Append() = {s, 0, 3, t, 1};
  queue.Append() = {s, 0, 1, Unit(gone).unit_number, 1};  // no shot, so no camera either
  battle_values.battle_over = 1;

  UpdateTurnLoop();
  EXPECT_EQ(shots.Shots.Size(), 1);
  ASSERT_EQ(queue.Size(), 1);
  EXPECT_EQ(queue.First()->delay, 2);
  EXPECT_EQ(battle_shots.shot_camera_state.active, 0);
  UpdateTurnLoop();
  UpdateTurnLoop();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(shots.Shots.Size(), 2);
  EXPECT_EQ(battle_shots.shot_camera_state.active, 1);
  EXPECT_EQ(battle_shots.shot_camera_state.shot, std::to_string(number_pools.shot_number_next));
}

TEST_F(TurnLoopTest, StunnedUnitsUnreadyCommandersAndLostEntriesArePassedOverInTheSameFrame) {
  combat_droid_types.CombatDroidTypes.FindOrAdd(kCommanderType).max_able_resp = 100;
  const std::string stunned = Spawn(2, "plain", 6, 1);
  const std::string commander = std::to_string(SpawnBattleCommander(2, kCommanderType));
  const std::string ready = Spawn(2, "plain", 6, 5);
  Spawn(1, "plain", 1, 1);  // the battle goes on while each side has a droid
  turn_order.TurnOrder.Append() = {9999, 2, 0.3f, 0.0f};  // an entry without its unit
  battle_values.battle_control_mode = kControlAuto;
  Unit(stunned).emi_stun = 3;
  Unit(commander).readiness = 50;

  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, ready);
  EXPECT_EQ(turn_order.turn_index, 2);
  UpdateBattleUnits();

  // Once the stun has run out (the units' update counts it down) the unit acts in its turn.
  for (int i = 0; i < 50 && battle_turn.turn_unit != stunned; ++i) {
    Frame();
    EXPECT_NE(battle_turn.turn_unit, "9999");
  }
  EXPECT_EQ(Unit(stunned).emi_stun, 0);
  EXPECT_EQ(battle_turn.turn_unit, stunned);

  // The commander acts once its readiness (one more each frame) has filled up.
  for (int i = 0; i < 200 && battle_turn.turn_unit != commander; ++i) {
    UpdateBattleUnits();
    UpdateTurnLoop();
  }
  EXPECT_EQ(battle_turn.turn_unit, commander);
  EXPECT_EQ(Unit(commander).readiness, 100);
}

TEST_F(TurnLoopTest, WithNoUnitAbleToActTheFrameEndsAndTurnsResumeLater) {
  const std::string a = Spawn(1, "plain", 1, 1);
  const std::string b = Spawn(2, "plain", 6, 6);
  Unit(a).emi_stun = 5;
  Unit(b).emi_stun = 5;
  turn_order.turn_index = 1;
  for (int i = 0; i < 3; ++i) UpdateTurnLoop();
  EXPECT_EQ(turn_order.turn_index, 1);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  int logged = 0;
  for (const std::string& line : LogLines())
    logged += line == "Battle : no unit can act this turn.";
  EXPECT_EQ(logged, 1);

  battle_values.battle_control_mode = kControlAuto;
  for (int i = 0; i < 20 && battle_turn.turn_phase == kPhaseChoose; ++i) Frame();
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  EXPECT_EQ(battle_turn.no_unit_can_act, 0);
}

TEST_F(TurnLoopTest, ATurnEndsOnlyOnceNoShotFliesOrWaitsAndTheIndexWrapsWithoutSorting) {
  const std::string a = Spawn(2, "plain", 6, 1);
  const std::string b = Spawn(2, "plain", 6, 3);
  const std::string c = Spawn(2, "plain", 6, 5);
  turn_order.TurnOrder.First()->phase = 0.1f;  // the order is not sorted by phase
  const std::vector<int64_t> order = Order();
  turn_order.turn_index = 2;
  battle_turn.turn_unit = c;
  battle_turn.turn_phase = kPhaseExecute;
  shots.Shots.FindOrAdd("3001").life = 100;
  battle_shots.PendingShots.Append() = {Unit(c).unit_number, 0, 50, Unit(a).unit_number, 0};

  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, c);
  shots.Shots.Clear();
  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, c);
  EXPECT_EQ(turn_order.turn_index, 2);
  battle_shots.PendingShots.Clear();
  UpdateTurnLoop();
  EXPECT_EQ(turn_order.turn_index, 0);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  EXPECT_EQ(Order(), order);
  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, a);
}

TEST_F(TurnLoopTest, TheIdleTimeCountsInEveryChoiceAndHandsAManualTurnToTheComputer) {
  const std::string enemy = Spawn(2, "plain", 6, 6);
  const std::string own = Spawn(1, "plain", 1, 1);
  battle_values.manual_turn_time = 5;
  // A turn of the computer's side in manual mode still counts one frame.
  UpdateTurnLoop();
  EXPECT_EQ(battle_values.manual_idle_frames, 1);
  for (int i = 0; i < 50 && battle_turn.turn_unit != own; ++i) Frame();
  ASSERT_EQ(battle_turn.turn_unit, own);
  ASSERT_EQ(battle_turn.turn_phase, kPhaseChoose);

  path_requests.TempPath.Append() = {2, 2};
  int frames = 0;
  while (battle_turn.turn_phase == kPhaseChoose && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(battle_values.manual_idle_frames, 0);
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(battle_turn.turn_chosen_automatically, 1);
  // The frame it waited over the limit the computer chose; the turn runs.
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  EXPECT_LE(frames, 7);
  for (int i = 0; i < 100 && battle_turn.turn_unit == own; ++i) Frame();
  EXPECT_EQ(battle_values.turn_control_mode, kControlManual);
}

TEST_F(TurnLoopTest, ANewUnitsTurnDropsThePathPreviewTheLastUnitLeft) {
  const std::string a = Spawn(1, "plain", 1, 1);
  const std::string b = Spawn(1, "plain", 1, 3);
  Spawn(2, "plain", 6, 6);
  // Unit a has turned in place: its turn ends with the preview it drew before still there.
  battle_turn.turn_unit = a;
  battle_turn.turn_phase = kPhaseExecute;
  path_requests.TempPath.Append() = {1, 2};
  path_requests.TempPath.Append() = {1, 3};
  UpdateTurnLoop();
  ASSERT_EQ(turn_order.turn_index, 1);
  // Unit b's first frame, with a click while the pointer is off the grid: nothing to walk.
  frame_loop.mouse_left_button = 1;
  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, b);
  EXPECT_TRUE(path_requests.TempPath.Empty());
  EXPECT_EQ(battle_turn.turn_phase, kPhaseChoose);
  EXPECT_TRUE(Unit(b).path.Empty());
}

TEST_F(TurnLoopTest, AUnitThatLeavesTheOrderMidActionHandsANewTurnToTheNextUnit) {
  const std::string a = Spawn(2, "plain", 6, 1);
  const std::string b = Spawn(2, "plain", 6, 3);
  const std::string c = Spawn(2, "plain", 6, 5);
  turn_order.turn_index = 1;
  battle_turn.turn_unit = b;
  battle_turn.turn_phase = kPhaseExecute;
  Unit(b).action_step = 2;

  // An entry before the acting one goes: the acting unit keeps its turn.
  DestroyBattleUnit(a);
  EXPECT_EQ(turn_order.turn_index, 0);
  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, b);

  // The acting unit itself goes: the next one chooses its own action rather than ending a turn
  // it never had.
  Unit(b).action_step = 2;
  DestroyBattleUnit(b);
  UpdateTurnLoop();
  EXPECT_EQ(battle_turn.turn_unit, c);
  EXPECT_EQ(battle_turn.turn_phase, kPhaseExecute);
  EXPECT_EQ(battle_turn.turn_chosen_automatically, 1);
}

// The pointer's cell and unit serve a person: one playing their side, or watching the computer
// play with a hand on the mouse (the unit tips). With the computer on both sides and nobody
// pointing, the pick is not made.
TEST_F(TurnLoopTest, TheCellUnderThePointerIsPickedWhileAPersonPlaysOrPoints) {
  const std::string own = Spawn(1, "plain", 2, 3);
  Spawn(2, "plain", 6, 6);
  engine_set_screen_size(1024, 768);
  const int64_t camera = number_pools.main_camera_number;
  CreateCamera(camera, 0, 0, 100, 100);
  Type("field", "create,plane,1000,1000").pick_mask = 4;
  CreateObjectEntity("field", -1, 0);
  // Straight above the unit's cell: the middle of the screen points at it.
  const float x = CellToWorld(2.0f), z = CellToWorld(3.0f);
  MoveCamera2(camera, x, 400, z, kSpaceWorld);
  CameraLookAt(camera, x, 0, z + 0.01f);
  struct Case {
    const char* control;
    bool hand;  // events moved the pointer
    bool picked;
  } cases[] = {
      {kControlManual, false, true},
      {kControlAuto, true, true},
      {kControlAuto, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.hand ? " with a hand on the mouse" : ""));
    input_reset();
    mouse_set_position(512, 384);  // as the battle's start places the pointer
    if (c.hand) input_mouse_at_event(512, 384);
    frame_loop.mouse_pos_x = 512;
    frame_loop.mouse_pos_y = 384;
    ClearBattlePointer();
    battle_values.battle_control_mode = c.control;
    UpdateTurnLoop();
    EXPECT_EQ(battle_pointer.mouse_on_grid, c.picked ? 1 : 0);
    EXPECT_EQ(battle_pointer.hovered_unit, c.picked ? own : "");
  }
}

TEST_F(TurnLoopTest, AdvancingTheQueueKeepsThePhasesFractionAndSortsTheHighestFirst) {
  Spawn(1, "plain", 1, 1);
  Spawn(2, "plain", 6, 6);
  List<TurnOrderEntry>& order = turn_order.TurnOrder;
  order.First()->initiative = 0.5f;
  order.Last()->initiative = 0.8f;
  AdvanceTurnQueue();
  std::vector<TurnOrderEntry> e = Items(order);
  EXPECT_FLOAT_EQ(e[0].phase, 0.8f);
  EXPECT_FLOAT_EQ(e[1].phase, 0.5f);
  AdvanceTurnQueue();
  e = Items(order);
  EXPECT_EQ(e[0].initiative, 0.8f);
  EXPECT_NEAR(e[0].phase, 0.6f, 1e-6);
  EXPECT_NEAR(e[1].phase, 0.0f, 1e-6);
}

}  // namespace
