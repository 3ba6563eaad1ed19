// Placing battle units on cells, turning them, walking them a step at a time, and the cell and
// unit under the mouse.
#include "battle/unit_moves.h"

#include "battle/cell_pick.h"
#include "battle_fixture.h"
#include "model/battle_pointer.h"
#include "model/frame_loop.h"
#include "model/object_entities.h"
#include "model/particles.h"
#include "scene/object_entities.h"

namespace {

class UnitMovesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    key_ = Spawn(1, "turreted", 2, 3);
  }
  BattleUnit& U() { return Unit(key_); }
  std::string key_;
};

TEST_F(UnitMovesTest, PlacingOnAFractionalCellMovesTheModelsBetweenTheCells) {
  PlaceBattleUnitAtCell(key_, 2.6f, 3.0f);
  EXPECT_EQ(U().cell_x, 3);
  EXPECT_EQ(U().cell_z, 3);
  // Cell 2 lies 1.5 cells left of the centre, cell 3 half a cell: 60 % of the way between.
  const float x = (2.6f - 3.5f) * 35.15f;
  EXPECT_NEAR(WorldPosition(U().base_entity).x, x, 1e-3);
  EXPECT_NEAR(WorldPosition(U().top_entity).x, x, 1e-3);
  EXPECT_NEAR(WorldPosition(U().top_entity).y, -1.45f + 10.0f, 1e-4);
  EXPECT_NEAR(kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, U().node))
                  .position.z,
              -0.5f * 35.15f, 1e-3);

  MoveEntityToCell(U().weapons[0].gun_point, 0, 7, 1, 0.4f, -1);
  // A marker that hangs on the top is still moved to the absolute point.
  EXPECT_NEAR(WorldPosition(U().weapons[0].gun_point).x, -3.5f * 35.15f + 1, 1e-3);
  EXPECT_NEAR(WorldPosition(U().weapons[0].gun_point).z, 3.5f * 35.15f - 1, 1e-3);
  EXPECT_NEAR(WorldPosition(U().weapons[0].gun_point).y, 0.4f, 1e-4);
}

TEST_F(UnitMovesTest, BodyTurnsTheShortWayAcrossNorthAndSnapsWithinOneStep) {
  struct Case {
    float from;
    int64_t target;
    int8_t direction;
    float speed;
    std::vector<float> yaws;  // after each step; the last one reports completion
  } cases[] = {
      {350, 10, 1, 15, {10}},
      {10, 350, -1, 5, {5, 0, 350}},
      {90, 180, 1, 30, {120, 180}},
      {100, 100, 0, 5, {100}},
      // A speed of 0 would never arrive: the body faces the target at once.
      {0, 200, 1, 0, {200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.target);
    SetBattleUnitYaw(key_, c.from, 1);
    U().body_target_yaw = c.target;
    U().body_turn_dir = c.direction;
    U().turn_speed = c.speed;
    for (size_t i = 0; i < c.yaws.size(); ++i) {
      const bool last = i + 1 == c.yaws.size();
      EXPECT_EQ(TurnBattleUnitStep(key_, 0), last ? 0 : 1);
      EXPECT_FLOAT_EQ(U().body_yaw, c.yaws[i]);
    }
    // The top follows the body; its own heading stays without the top flag.
    EXPECT_FLOAT_EQ(U().top_yaw, c.from);
  }
}

TEST_F(UnitMovesTest, TopTurnsOnItsOwnAndAUnitWithoutATopIsDone) {
  U().top_yaw = 10;
  U().top_target_yaw = 52.5f;
  U().top_turn_dir = 1;
  U().top_turn_speed = 15;
  EXPECT_EQ(TurnBattleUnitTopStep(key_), 1);
  EXPECT_FLOAT_EQ(U().top_yaw, 25);
  // 40 rounds to 12 degrees from the target (52.5 rounds to 52): within a step, it snaps.
  EXPECT_EQ(TurnBattleUnitTopStep(key_), 0);
  EXPECT_FLOAT_EQ(U().top_yaw, 52.5f);
  EXPECT_FLOAT_EQ(U().body_yaw, 90);

  const std::string plain = Spawn(2, "plain", 6, 6);
  Unit(plain).top_target_yaw = 100;
  EXPECT_EQ(TurnBattleUnitTopStep(plain), 0);
}

TEST_F(UnitMovesTest, AStepWalksToTheNextCellAndMovesTheParts) {
  engine_config.cdrd_move_speed_add_rate = 2.0f;
  U().move_speed = 0.05f;
  U().next_x = 3;
  U().next_z = 3;
  U().action_step = 2;
  int frames = 1;
  while (MoveBattleUnitStep(key_) == 1) {
    ++frames;
    ASSERT_LT(frames, 100);
    EXPECT_EQ(U().action, "move_forward");
    EXPECT_EQ(U().parts.First()->moving, 1);
    EXPECT_EQ(U().parts.First()->move_kind, "wheel_roll");
  }
  EXPECT_EQ(frames, 10);
  EXPECT_NEAR(U().world_x, 3.0f, 0.05f);
  EXPECT_EQ(U().cell_x, 3);

  // A unit that cannot move arrives at once.
  U().move_speed = 0;
  U().next_x = 4;
  EXPECT_EQ(MoveBattleUnitStep(key_), 0);
  EXPECT_FLOAT_EQ(U().world_x, 4.0f);
  EXPECT_EQ(U().cell_x, 4);
}

TEST_F(UnitMovesTest, AWalkingWheelRaisesDustAtItsIntervalWhereItTurns) {
  Model().particle_scripts.insert("dust");
  engine_config.cdrd_wheel_emit_add_delay = 3;
  engine_config.cdrd_wheel_emit_live_time = 40;
  DroidPart& wheel = *U().parts.First();
  wheel.move_particle = "dust";
  U().move_speed = 0.05f;
  U().next_x = 3;
  U().next_z = 3;
  U().action_step = 2;
  // One puff at once, then one every fourth frame of the walk, each where the wheel is then.
  std::vector<int> puff_frames;
  for (int frame = 0; frame < 12; ++frame) {
    const int64_t before = particles.ParticleEffects.Size();
    ASSERT_EQ(MoveBattleUnitStep(key_), 1);
    if (particles.ParticleEffects.Size() == before) continue;
    puff_frames.push_back(frame);
  }
  EXPECT_EQ(puff_frames, (std::vector<int>{0, 4, 8}));
  const kengine::Vec3 at = WorldPosition(wheel.entity);
  for (const ParticleEffect& e : Items(particles.ParticleEffects)) {
    EXPECT_EQ(e.script, "dust");
    EXPECT_EQ(e.frames_left, 40);
    EXPECT_NEAR(e.position[1], at.y, 1e-3);
    EXPECT_NEAR(e.position[2], at.z, 1e-3);
    EXPECT_LE(e.position[0], at.x + 1e-3);
  }
  // A unit standing still raises none.
  U().action_step = 0;
  const int64_t walked = particles.ParticleEffects.Size();
  for (int frame = 0; frame < 8; ++frame) MoveBattleUnitStep(key_);
  EXPECT_EQ(particles.ParticleEffects.Size(), walked);
}

TEST_F(UnitMovesTest, TheMousePicksTheCellAndTheLivingUnitOnIt) {
  engine_set_screen_size(1024, 768);
  CreateCamera(1, 0, 0, 100, 100);
  Type("field", "create,plane,1000,1000").pick_mask = 4;
  CreateObjectEntity("field", -1, 0);
  battle_grid.BattleGrid(2, 3) = U().unit_number;
  frame_loop.mouse_pos_x = 512;
  frame_loop.mouse_pos_y = 384;
  BattlePointerState& p = battle_pointer;
  // The main camera straight above the point of the given cell coordinates: the mouse in the
  // middle of the screen points at it.
  auto pick_at = [](float cell_x, float cell_z) {
    const float x = (cell_x - 4) * 35.15f, z = (cell_z - 4) * 35.15f;
    MoveCamera2(1, x, 500, z, kSpaceWorld);
    CameraLookAt(1, x, 0, z + 0.01f);
    PickCellUnderMouse();
  };
  struct Case {
    float cell_x, cell_z;
    int8_t on_grid;
    float hovered_x, hovered_z;
    const char* unit;
  } cases[] = {
      {4.5f, 4.5f, 1, 4, 4, ""},
      {2.5f, 3.5f, 1, 2, 3, "1000"},
      // A hit up to one cell beyond the low edges counts as cell 0.
      {-0.4f, 6.5f, 1, 0, 6, ""},
      // At the far edge nothing is hovered; the cell stays the last one.
      {8.0f, 2.5f, 0, 0, 6, ""},
      {2.5f, 3.5f, 1, 2, 3, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cell_x << "," << c.cell_z);
    pick_at(c.cell_x, c.cell_z);
    EXPECT_EQ(p.mouse_on_grid, c.on_grid);
    EXPECT_FLOAT_EQ(p.hovered_cell_x, c.hovered_x);
    EXPECT_FLOAT_EQ(p.hovered_cell_z, c.hovered_z);
    EXPECT_EQ(p.hovered_unit, c.unit);
  }

  // A ray that hits nothing keeps the cell and the unit.
  MoveCamera2(1, 0, 500, 0, kSpaceWorld);
  CameraLookAt(1, 0, 1000, 0.01f);
  PickCellUnderMouse();
  EXPECT_EQ(p.mouse_on_grid, 0);
  EXPECT_EQ(p.hovered_unit, "1000");

  // A destroyed unit is no hovered unit; the caller's current element survives the pick.
  U().life = 0.5f;
  const std::string other = Spawn(2, "plain", 6, 6);
  battle_units.BattleUnits.Find(other);
  pick_at(2.5f, 3.5f);
  EXPECT_EQ(p.hovered_unit, "");
  EXPECT_EQ(battle_units.BattleUnits.CurrentKey(), other);
}

}  // namespace
