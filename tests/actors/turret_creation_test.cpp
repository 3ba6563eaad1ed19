/*
 * Checks that building a turret from its type places every part at the turret's position, parents
 * the gun, grenade and casing points and the flash to the pivot, and leaves hidden each part that
 * waits for later use. Further cases cover hanging and fixed orientations and their life bars, a
 * type without a gun, and a pop-up type that starts retracted. The last case reads scene lines: an
 * incomplete line or an unknown type builds nothing, and a second turret of a name frees every
 * object of the first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "turret_fixture.h"

namespace {

using TurretCreationTest = TurretTest;

// The full vertical size of the entity's box when the box spans y 0, as the sum of the distances
// of its bottom and top from 0.
float Height(int64_t e) {
  return std::fabs(EntityBoundingBox(e, kBoxMinY)) + std::fabs(EntityBoundingBox(e, kBoxMaxY));
}

TEST_F(TurretCreationTest, EveryPartStandsAtItsPlaceAndWaitsHiddenWhereItShould) {
  // A second light of another kind only takes a number.
  turret_types.TurretTypes.FindOrAdd("post").light_type.Append() = {"spot", {}, 0, {}, 0};
  // Build takes the turret's name, type, faction, x and z; x 30 and z -20 come back unscaled,
  // unlike a scene line's file units.
  const Turret& t = Build("gate", "post", "guards", 30, -20);
  EXPECT_FLOAT_EQ(t.x, 30);
  EXPECT_FLOAT_EQ(t.z, -20);
  EXPECT_FLOAT_EQ(t.home_x, 30);
  EXPECT_EQ(t.deployed, 1) << "no deploy speed: a fixed turret";
  EXPECT_FLOAT_EQ(t.life, 50);
  EXPECT_EQ(t.gun, "Turret gun");
  EXPECT_EQ(t.faction, "guards");

  EXPECT_TRUE(Hidden(t.box_entity));
  EXPECT_NEAR(World(t.box_entity).position.x, 30, 1e-4);
  EXPECT_NEAR(World(t.base_entity).position.z, -20, 1e-4);
  EXPECT_EQ(Parent(t.pivot_entity), EntityHandle(t.box_entity));
  EXPECT_TRUE(Hidden(t.pivot_entity));
  EXPECT_NEAR(World(t.pivot_entity).position.y, 1, 1e-4) << "top_obj_coord x scale, not x 10";

  // The gun point is scaled by the world scale, the grenade point 8 behind it whatever the scale,
  // the casing point not scaled.
  EXPECT_NEAR(World(t.gun_entity).position.y, 11, 1e-4);
  EXPECT_NEAR(World(t.gun_entity).position.z, -30, 1e-4);
  EXPECT_NEAR(World(t.grenade_point).position.z, -38, 1e-4);
  EXPECT_NEAR(World(t.shell_point).position.x, 30.1f, 1e-4);
  EXPECT_NEAR(World(t.shell_point).position.y, 1.2f, 1e-4);
  for (int64_t point : {t.gun_entity, t.grenade_point, t.shell_point}) {
    EXPECT_EQ(Parent(point), EntityHandle(t.pivot_entity));
    EXPECT_TRUE(Hidden(point));
  }
  EXPECT_EQ(Parent(t.flash_entity), EntityHandle(t.pivot_entity));
  EXPECT_NE(t.flash_material, 0);

  EXPECT_TRUE(Hidden(t.wreck_entity));
  EXPECT_TRUE(BodyOff(t.wreck_entity));
  EXPECT_TRUE(Hidden(t.scorch_entity));
  // The casing model only serves as the source of the copies: it does not stand in the scene.
  ASSERT_TRUE(IsEntity(t.shell_entity));
  EXPECT_TRUE(Hidden(t.shell_entity));

  // Two lights: the type's point light and the spot appended above, which only takes a number and
  // gets no engine light.
  ASSERT_EQ(t.lights.Size(), 2);
  const int64_t point_light = *turrets.Turrets.Find("gate")->lights.First();
  ASSERT_TRUE(IsLight(point_light));
  EXPECT_NEAR(Model().lights.at(point_light).place.position.y, 2, 1e-4) << "offset not scaled";
  EXPECT_FALSE(IsLight(*turrets.Turrets.Find("gate")->lights.Last()));

  EXPECT_EQ(Model().billboard_groups.at(t.lifebar_fill).place.parent, EntityHandle(t.box_entity));
  EXPECT_EQ(Model().billboard_groups.at(t.lifebar_frame).place.parent, EntityHandle(t.box_entity));
  // base_height is the base and head heights together times 10, less 1.
  EXPECT_FLOAT_EQ(t.base_height, (Height(t.base_entity) + Height(t.head_entity)) * 10 - 1);
}

TEST_F(TurretCreationTest, AHangingTurretIsBuiltUpsideDownAndItsBarsRaisedByTheirHeight) {
  struct Case {
    const char* orientation;
    float up;  // y of the base's, box's and wreck's own up
    // fill_y and frame_y are the heights of the life bar's fill and frame groups.
    float fill_y, frame_y;
  } cases[] = {
      {"up", 1, 2, 2.15f},
      {"down", -1, 2, 2},
      {"fixed", 1, 0, 0},
  };
  // Upright, the frame sits 0.15 above the fill at 2; hanging, both sit at 2; a fixed turret keeps
  // both at 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    turret_types.TurretTypes.FindOrAdd("post").orientation = c.orientation;
    const Turret& t = Build(std::string("t_") + c.orientation);
    EXPECT_NEAR(UpY(t.base_entity), c.up, 1e-4);
    EXPECT_NEAR(UpY(t.box_entity), c.up, 1e-4);
    EXPECT_NEAR(UpY(t.wreck_entity), c.up, 1e-4);
    EXPECT_NEAR(GroupY(t.lifebar_fill), c.fill_y, 1e-4);
    EXPECT_NEAR(GroupY(t.lifebar_frame), c.frame_y, 1e-4);
  }
}

// Without a gun, the points and flash stay 0, while the casing model, the life bars and the type's
// one light are still made.
TEST_F(TurretCreationTest, ATurretWithoutAGunHasNoPointsButItsModelLightsAndBars) {
  turret_types.TurretTypes.FindOrAdd("post").gun_type = "none";
  const Turret& t = Build("dummy");
  EXPECT_EQ(t.gun_entity, 0);
  EXPECT_EQ(t.grenade_point, 0);
  EXPECT_EQ(t.shell_point, 0);
  EXPECT_EQ(t.flash_entity, 0);
  EXPECT_NE(t.shell_entity, 0);
  // One light, not two: only the first test appends the spot light.
  EXPECT_EQ(t.lights.Size(), 1);
  EXPECT_NE(t.lifebar_fill, 0);
}

TEST_F(TurretCreationTest, APopUpTurretStartsRetractedAtHome) {
  turret_types.TurretTypes.FindOrAdd("post").fire_pos = {0, 1.5f, 0, 0.5f};
  const Turret& t = Build("popper", "post", "guards", 10, 10);
  EXPECT_EQ(t.deployed, 0);
  // fire_pos[3] is kept as given. With it set the turret starts with deployed 0 and its home at
  // its position.
  EXPECT_FLOAT_EQ(t.fire_pos[3], 0.5f);
  EXPECT_FLOAT_EQ(t.home_z, 10);
}

TEST_F(TurretCreationTest, TheSceneLinePlacesATurretAndASecondOfTheNameReplacesTheFirst) {
  LoadScene(
      "turret=gate,post,guards,3,0,-2\n"
      "turret=broken,post\n"
      "turret=east,psot,guards,1,0,1\n");
  Turret* t = turrets.Turrets.Find("gate");
  ASSERT_NE(t, nullptr);
  // Scene coordinates are in file units: 3 and -2 become x 30 and z -20.
  EXPECT_FLOAT_EQ(t->x, 30);
  EXPECT_FLOAT_EQ(t->z, -20);
  EXPECT_EQ(turrets.Turrets.Find("broken"), nullptr);
  EXPECT_TRUE(Logged("! Turret line incomplete : broken,post !"));
  // A type that is not configured builds nothing, as an actor line of an unknown type.
  EXPECT_EQ(turrets.Turrets.Find("east"), nullptr);
  // The unknown type is reported with the scene's line number, 3 for the third line.
  EXPECT_TRUE(LoggedLine("! Unknown turret type : psot (turret east) ! (string num 3) "));

  const int64_t old_base = t->base_entity, old_light = *t->lights.First();
  // A second line for "gate" at 5,0,5 replaces the turret; its x becomes 50.
  AddSceneTurret("gate,post,guards,5,0,5");
  t = turrets.Turrets.Find("gate");
  EXPECT_TRUE(Logged("! Turret same name gate !"));
  EXPECT_FALSE(IsEntity(old_base)) << "no unreferenced turret stays in the scene";
  EXPECT_FALSE(IsLight(old_light));
  // The replacement has its own single light, and the first turret's light no longer exists.
  EXPECT_EQ(t->lights.Size(), 1);
  EXPECT_FLOAT_EQ(t->x, 50);
}

}  // namespace
