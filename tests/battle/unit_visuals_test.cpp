// The models of a battle unit: node, body and top with bodies, parts, gun points, light, casing
// point, shield, height and title.
#include "battle/unit_visuals.h"

#include "battle_fixture.h"
#include "core/number_pools.h"
#include "model/interface_assets.h"
#include "model/object_entities.h"
#include "platform/image.h"

namespace {

using kengine::EngineKind;
using kengine::MakeHandle;

// Parents are compared as engine handles, so node and entity numbers are wrapped with MakeHandle
// before they are compared with place.parent.
class UnitVisualsTest : public BattleTest {
 protected:
  static int64_t ParentOf(int64_t entity) { return Entity(entity).place.parent; }
  static kengine::Vec3 Offset(int64_t entity) { return Entity(entity).place.position; }
  static int64_t NodeHandle(const BattleUnit& u) { return MakeHandle(EngineKind::kNode, u.node); }
  static int64_t EntityHandle(int64_t e) { return MakeHandle(EngineKind::kEntity, e); }
};

// The world scale is 10 here, so the type's offsets come out ten times larger, as the checks below
// show.
TEST_F(UnitVisualsTest, WithoutATopEverythingHangsOnTheNodeScaledByTheWorldScale) {
  CombatDroidType& t = DroidType("plain", false);
  t.attach_gun.Last()->mount = "gun";  // a gun mount without a top stays on the node
  t.shell_point = {0.1f, 0.2f, -0.3f};
  t.ammo = "cased";
  t.light_spot = {{0, 0.8f, 0.5f}, {0, 0, 8}, 255, 240, 200, 3, 60, 0.5f, 20, 40, 1};
  // The fifth argument, -0.145, comes back as ground_y -1.45, ten times larger.
  CreateBattleUnitVisuals(1, "plain", "u", 0, -0.145f, 0);
  BattleUnit& u = Unit("u");

  EXPECT_EQ(u.top_entity, 0);
  ASSERT_TRUE(IsEntity(u.base_entity));
  EXPECT_NEAR(Entity(u.base_entity).place.scale.x, 10.0f, 1e-6);
  EXPECT_EQ(Entity(u.base_entity).body.type, kBodyStatic);
  const DroidPart& part = *u.parts.First();
  EXPECT_EQ(ParentOf(part.entity), NodeHandle(u));
  EXPECT_NEAR(Offset(part.entity).x, 5.0f, 1e-5);
  EXPECT_NEAR(Offset(part.entity).z, 4.0f, 1e-5);
  // On the node, a part carries the world scale itself; under a top the scale is 1, as the next
  // test shows.
  EXPECT_NEAR(Entity(part.entity).place.scale.x, 10.0f, 1e-6);
  EXPECT_FLOAT_EQ(part.shift[1], 1.0f);
  EXPECT_EQ(part.move_duration, 12);
  EXPECT_EQ(*const_cast<DroidPart&>(part).moving_keys.Find("move_forward"), "wheel_roll");

  const int64_t gun = u.weapons[0].gun_point;
  EXPECT_EQ(ParentOf(gun), NodeHandle(u));
  EXPECT_NEAR(Offset(gun).y, 3.0f, 1e-5);
  EXPECT_NEAR(Offset(gun).z, 6.0f, 1e-5);
  // The gun point is a hidden marker entity.
  EXPECT_TRUE(Entity(gun).hidden);
  // The second weapon slot gets no gun point and stays 0.
  EXPECT_EQ(u.weapons[1].gun_point, 0);
  // shell_point z -0.3 times 10.
  EXPECT_NEAR(Offset(u.shell_point).z, -3.0f, 1e-5);
  EXPECT_EQ(ParentOf(u.light_target), NodeHandle(u));
  // The light's target sits at the type's second vector, z 8, times 10, which gives 80.
  EXPECT_NEAR(Offset(u.light_target).z, 80.0f, 1e-4);
  const kengine::LightRecord& light = Model().lights.at(u.light);
  EXPECT_EQ(light.kind, kengine::LightKind::kSpot);
  EXPECT_NEAR(light.place.position.y, 8.0f, 1e-5);
  // A non-commander's light starts hidden, with light_on 0.
  EXPECT_TRUE(light.hidden);
  EXPECT_EQ(u.light_on, 0);

  // The unit's cell from the node at the grid centre, and its height from the body's bounds.
  EXPECT_EQ(u.cell_x, 4);
  EXPECT_EQ(u.cell_z, 4);
  EXPECT_FLOAT_EQ(u.ground_y, -1.45f);
  EXPECT_NEAR(u.height, 5.0f, 1e-5);
}

// Parts with the gun mount go on the top and turn with it; other parts, like the wheel, stay on
// the node.
TEST_F(UnitVisualsTest, WithATopTheGunsPartsLightAndCasingPointRideOnIt) {
  CombatDroidType& t = DroidType("turreted", true);
  t.attach_gun.Last()->mount = "gun";
  DroidPartType& wheel = t.attach_gun.Append();
  wheel.object_type = "part";
  // -0.5 times 10 gives the node offset of -5 checked below.
  wheel.shift = {-0.5f, 0, 0};
  t.ammo = "cased";
  t.shell_point = {0, 0.2f, -0.2f};
  // With these values the light comes out as a point light on the top, not a spot.
  t.light_spot = {{0, 0.8f, 0.5f}, {0, 0, 8}, 255, 240, 200, 1, 60, 0.5f, 0, 0, 0};
  CreateBattleUnitVisuals(2, "turreted", "u", 0, -0.145f, 0);
  BattleUnit& u = Unit("u");

  ASSERT_TRUE(IsEntity(u.top_entity));
  const kengine::Vec3 top = WorldPosition(u.top_entity);
  // The top sits 10 world units above the ground height of -1.45.
  EXPECT_NEAR(top.y, -1.45f + 10.0f, 1e-5);
  // The gun part turns with the top and takes its scale from it: no second world scale.
  const DroidPart& gun_part = *u.parts.First();
  EXPECT_EQ(ParentOf(gun_part.entity), EntityHandle(u.top_entity));
  // Scale 1, because the top already carries the world scale; the part's 5 world units from the
  // top come through the top's scale.
  EXPECT_NEAR(Entity(gun_part.entity).place.scale.x, 1.0f, 1e-6);
  EXPECT_NEAR(WorldPosition(gun_part.entity).x - top.x, 5.0f, 1e-4);
  const DroidPart& base_part = *u.parts.Last();
  EXPECT_EQ(ParentOf(base_part.entity), NodeHandle(u));
  EXPECT_NEAR(Offset(base_part.entity).x, -5.0f, 1e-5);

  // Gun point, casing point and light take the type's positions in the top's space.
  EXPECT_EQ(ParentOf(u.weapons[0].gun_point), EntityHandle(u.top_entity));
  EXPECT_NEAR(WorldPosition(u.weapons[0].gun_point).z - top.z, 6.0f, 1e-4);
  // shell_point y 0.2 times 10 gives 2 above the top.
  EXPECT_NEAR(WorldPosition(u.shell_point).y - top.y, 2.0f, 1e-4);
  EXPECT_EQ(Model().lights.at(u.light).kind, kengine::LightKind::kPoint);
  EXPECT_EQ(Model().lights.at(u.light).place.parent, EntityHandle(u.top_entity));
  // Height: the top of the top (its cube reaches 0.25 above its centre) above the base.
  EXPECT_NEAR(u.height, (0.25f + 1.0f) * 10.0f, 1e-4);
  EXPECT_EQ(Entity(u.top_entity).body.type, kBodyStatic);
}

// A range of 0 gives no light and no light target; a commander's light is on from the start.
TEST_F(UnitVisualsTest, LightsOnlyWithAnAttenuationAndShownForCommanders) {
  CombatDroidType& dark = DroidType("dark", false);
  dark.light_spot.range = 0;
  CreateBattleUnitVisuals(1, "dark", "d", 0, 0, 0);
  EXPECT_EQ(Unit("d").light, 0);
  EXPECT_EQ(Unit("d").light_target, 0);

  CombatDroidType& boss = DroidType(kCommanderType, false);
  boss.light_spot = {{0, -0.5f, 0}, {0, -10, 0}, 255, 255, 255, 3, 120, 0.2f, 30, 60, 0};
  CreateBattleUnitVisuals(2, kCommanderType, "c", 0, 0, 0);
  EXPECT_EQ(Unit("c").light_on, 1);
  EXPECT_FALSE(Model().lights.at(Unit("c").light).hidden);
}

// The shield hangs hidden on the node at scale 15, the title texture is the title image plus 48 by
// 24, and wreck types named by destr_entity are loaded ahead as hidden prototypes.
TEST_F(UnitVisualsTest, ShieldTitleAndWreckPreload) {
  Type("wreck");
  CombatDroidType& t = DroidType("plain", false);
  t.shield_obj_type = "shield";
  t.destr_entity.Append() = {"wreck", 0, 0, 0};
  interface_assets.droid_title_image = 60;
  image_create(60, 196, 60, 24);
  CreateBattleUnitVisuals(1, "plain", "u", 0, 0, 0);
  BattleUnit& u = Unit("u");

  ASSERT_TRUE(IsEntity(u.shield_entity));
  EXPECT_TRUE(Entity(u.shield_entity).hidden);
  EXPECT_EQ(ParentOf(u.shield_entity), NodeHandle(u));
  EXPECT_NEAR(Entity(u.shield_entity).place.scale.x, 15.0f, 1e-5);
  EXPECT_GT(u.shield_material, 0);

  const kengine::TextureRecord& title = Model().textures.at(u.title_texture);
  EXPECT_EQ(title.width, 196 + 48);
  EXPECT_EQ(title.height, 60 + 24);
  const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(u.title_group);
  // The title billboard group rides on the base entity, 1.45 above it.
  EXPECT_EQ(group.place.parent, EntityHandle(u.base_entity));
  EXPECT_NEAR(group.place.position.y, 1.45f, 1e-5);
  ASSERT_EQ(group.billboards.size(), 1u);
  EXPECT_EQ(u.title_hidden, 0);
  EXPECT_TRUE(IsMaterial(u.title_material));

  // The wreck prototype is stored under its type name.
  const int64_t wreck = object_entities.PrototypeEntities.Read("wreck");
  ASSERT_TRUE(IsEntity(wreck));
  EXPECT_TRUE(Entity(wreck).hidden);
  EXPECT_NEAR(WorldPosition(wreck).x, -10000.0f, 1e-2);
}

// An unknown type still gets a node, but no entities, parts or light, and a height of 0.
TEST_F(UnitVisualsTest, ATypeThatIsNotDefinedGivesAUnitWithoutModels) {
  CreateBattleUnitVisuals(1, "nobody", "u", 0, 0, 0);
  BattleUnit& u = Unit("u");
  EXPECT_EQ(u.base_entity, 0);
  EXPECT_EQ(u.top_entity, 0);
  EXPECT_EQ(u.light, 0);
  EXPECT_TRUE(u.parts.Empty());
  EXPECT_TRUE(IsNode(u.node));
  EXPECT_FLOAT_EQ(u.height, 0.0f);
}

}  // namespace
