// The destruction of a battle unit: its models leave, its cell and its turn are freed, loose parts
// and pieces fall where it stood.
#include "battle/unit_destruction.h"

#include "battle_fixture.h"
#include "core/log.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"

namespace {

class UnitDestructionTest : public BattleTest {};

TEST_F(UnitDestructionTest, TheUnitLeavesItsCellItsTurnAndTheField) {
  DroidType("plain", false).shield_obj_type = "shield";
  const std::string a = Spawn(1, "plain", 1, 2);
  const std::string b = Spawn(2, "turreted", 6, 2);
  const std::string c = Spawn(2, "plain", 6, 5);
  BattleUnit& u = Unit(b);
  battle_grid.BattleGrid(6, 2) = u.unit_number;
  turn_order.turn_index = 2;  // unit c acts

  DestroyBattleUnit(b);
  EXPECT_EQ(u.life, 0.0f);
  EXPECT_EQ(battle_grid.BattleGrid(6, 2), 0);
  EXPECT_NEAR(WorldPosition(u.base_entity).x, 10000.0f, 1e-2);
  EXPECT_NEAR(WorldPosition(u.top_entity).x, 10000.0f, 1e-2);
  EXPECT_NEAR(
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kNode, u.node)).position.x,
      10000.0f, 1e-2);
  // What hangs on the body goes with it.
  EXPECT_NEAR(kengine::world_transform(
                  kengine::MakeHandle(kengine::EngineKind::kBillboardGroup, u.title_group))
                  .position.x,
              10000.0f, 1e-2);
  std::vector<TurnOrderEntry> order = Items(turn_order.TurnOrder);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].unit_number, Unit(a).unit_number);
  EXPECT_EQ(order[1].unit_number, Unit(c).unit_number);
  // The acting unit keeps its turn.
  EXPECT_EQ(turn_order.turn_index, 1);
  EXPECT_EQ(battle_units.BattleUnits.Size(), 3);

  const int64_t shield = Unit(a).shield_entity;
  ASSERT_TRUE(IsEntity(shield));
  DestroyBattleUnit(a);
  EXPECT_FALSE(IsEntity(shield));
  EXPECT_EQ(Unit(a).shield_entity, 0);
  EXPECT_EQ(turn_order.turn_index, 0);

  // The acting unit itself: the index stays where the turn loop goes on from.
  DestroyBattleUnit(c);
  EXPECT_TRUE(turn_order.TurnOrder.Empty());
  EXPECT_EQ(turn_order.turn_index, 0);
}

TEST_F(UnitDestructionTest, AUnitOffTheGridOrWithoutModelsIsDestroyedQuietly) {
  const std::string a = Spawn(1, "nobody", 1, 2);
  Unit(a).cell_x = 40;
  Unit(a).cell_z = -3;
  DestroyBattleUnit(a);
  DestroyBattleUnit("no such unit");
  EXPECT_EQ(Unit(a).life, 0.0f);
  EXPECT_EQ(log_state.log_error_count, 0) << dir_.Read("kestrov.log");
}

TEST_F(UnitDestructionTest, PartsFallOffWhereTheUnitStoodAndPiecesAreThrownUp) {
  CombatDroidType& t = DroidType("turreted", true);
  for (int i = 0; i < 19; ++i) {
    DroidPartType& part = t.attach_gun.Append();
    part.object_type = "part";
    part.mount = "gun";
  }
  t.attach_gun.First()->mount = "gun";
  Type("piece", "create,cube,0.2").phys_type = 2;
  object_types.ObjectTypes.FindOrAdd("piece").pre_scale = 0.5f;
  object_types.ObjectTypes.FindOrAdd("piece").phys_weight = 2;
  for (int i = 0; i < 30; ++i) t.destr_pieces.Append() = "piece";
  engine_config.cdrd_dstr_piece_add_xz_imp = 20;
  engine_config.cdrd_dstr_piece_add_y_imp = 40;

  const std::string key = Spawn(1, "turreted", 2, 2);
  BattleUnit& u = Unit(key);
  const kengine::Vec3 stood = WorldPosition(u.base_entity);
  const int64_t last_entity = number_pools.entity_number;
  DestroyBattleUnit(key);

  // A part sits 0.5 data units beside the top's centre, 10 above the base.
  auto near = [](kengine::Vec3 a, kengine::Vec3 b) {
    return Distance3D(a.x, a.y, a.z, b.x, b.y, b.z) < 15.0f;
  };
  int fallen = 0, kept = 0;
  for (const DroidPart& part : Items(u.parts)) {
    const kengine::EntityRecord& e = Entity(part.entity);
    if (e.body.type == 5) {
      ++fallen;
      EXPECT_EQ(e.place.parent, 0);
      EXPECT_TRUE(near(WorldPosition(part.entity), stood));
    } else {
      ++kept;
      EXPECT_TRUE(near(WorldPosition(part.entity), {10000.0f, 10.0f, 0.0f}));
    }
  }
  EXPECT_GT(fallen, 0);
  EXPECT_GT(kept, 0);

  int pieces = 0;
  for (int64_t e = last_entity + 1; e <= number_pools.entity_number; ++e) {
    if (!IsEntity(e)) continue;
    ++pieces;
    EXPECT_EQ(Entity(e).body.type, 2);
    EXPECT_NEAR(Entity(e).place.scale.x, 0.5f * 10.0f * 3.515f, 1e-3);
    EXPECT_NEAR(WorldPosition(e).x, stood.x, u.height / 2 + 1);
  }
  EXPECT_GT(pieces, 15);
  EXPECT_LT(pieces, 30);
}

}  // namespace
