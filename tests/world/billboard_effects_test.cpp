// Billboard effects per frame: the transparency pulse, the random frame change, the working time
// with the light, and the orbit with the day.
#include "world/billboard_effects.h"

#include <cmath>

#include "ambience_fixture.h"
#include "core/vec3.h"
#include "model/defs/special_effect_types.h"
#include "model/environment.h"

namespace {

using kengine::EngineKind;

// Helpers that set up a billboard type, a shown group with its engine billboard group and
// materials, and the engine record to read back.
class BillboardEffectsTest : public AmbienceTest {
 protected:
  // For the alpha kind, p1 and p2 serve as the lower and upper transparency bounds, as the pulse
  // test shows.
  static BillboardType& Type(const std::string& name, const std::string& kind, float p1, float p2) {
    BillboardType& t = special_effect_types.BillboardTypes.FindOrAdd(name);
    t.sfx_kind = kind;
    t.sfx_p1 = p1;
    t.sfx_p2 = p2;
    return t;
  }

  // A shown group of the type showing the first of its materials, numbered from `first`.
  static BillboardGroup& Group(const std::string& name, const std::string& type, int64_t first = 10,
                               int64_t frames = 1) {
    BillboardGroup& g = billboard_effects.BillboardGroups.FindOrAdd(name);
    g.shown = 1;
    g.billboard_type = type;
    // A new name takes the list's size after it is added, so groups get 1, 2 and so on in creation
    // order; this number is also the engine group's number.
    g.group = billboard_effects.BillboardGroups.Size();
    g.material_index = first;
    // A working time of -1 never runs out, as the working-time test checks.
    g.work_countdown = -1;
    for (int64_t m = first; m < first + frames; ++m) {
      CreateMaterial(m, 0);
      // The materials list is filled only for several frames, so a single-frame group has an empty
      // list.
      if (frames > 1) g.materials.Append() = m;
    }
    // The engine group starts on the first material and holds a single billboard at the origin.
    CreateBillboardGroup2(g.group, MaterialID(first), 2, 2, 0, 0, 0);
    AddBillboard(g.group, 0, 0, 0);
    return g;
  }

  static const kengine::BillboardGroupRecord& Record(const BillboardGroup& g) {
    return Model().billboard_groups.at(g.group);
  }
};

TEST_F(BillboardEffectsTest, TheTransparencyPulsesBetweenTheTypesBounds) {
  Type("glow", "alpha", 50, 200);
  BillboardGroup& g = Group("lamp", "glow");
  g.alpha = 50;
  g.alpha_step = 10;
  // From 50 with steps of 10, fifteen updates reach the bound 200; fifteen more bring it back to
  // 50.
  for (int i = 0; i < 15; ++i) UpdateBillboardEffects();
  EXPECT_EQ(g.alpha, 200.0f);
  EXPECT_EQ(Material(10).diffuse, PackColour(255, 255, 255, 200));
  for (int i = 0; i < 15; ++i) UpdateBillboardEffects();
  EXPECT_EQ(g.alpha, 50.0f);
  EXPECT_EQ(g.alpha_step, 10.0f) << "turned at both bounds";
  UpdateBillboardEffects();
  // The step is positive again after both turns, so one more update gives 60, which is also the
  // diffuse alpha byte.
  EXPECT_EQ(Material(10).diffuse, PackColour(255, 255, 255, 60));
}

TEST_F(BillboardEffectsTest, FramesChangeAtRandomAndNeverToTheOneShown) {
  Type("neon", "rnd_change_mat", 0, 0);
  BillboardGroup& sign = Group("sign", "neon", 10, 3);
  BillboardGroup& single = Group("single", "neon", 20);
  // -1 matches no index, so the first frame's index always passes the inequality check.
  int64_t shown = -1;
  for (int i = 0; i < 30; ++i) {
    UpdateBillboardEffects();
    ASSERT_GE(sign.material_index, 0);
    ASSERT_LT(sign.material_index, 3);
    EXPECT_NE(sign.material_index, shown) << "a change every frame with a period of 0";
    shown = sign.material_index;
    EXPECT_EQ(Record(sign).material, Model().materials.at(10 + shown));
  }
  // With no materials list, the update leaves material_index at the material number 20 it was
  // given.
  EXPECT_EQ(single.material_index, 20) << "one frame only: it keeps its material";
  EXPECT_EQ(Record(single).material, Model().materials.at(20));
}

TEST_F(BillboardEffectsTest, AGroupHidesTheFrameAfterItsWorkingTimeRunsOutAndItsLightWithIt) {
  Type("flare", "", 0, 0);
  BillboardGroup& g = Group("flare", "flare");
  g.work_countdown = 100;
  g.light = 4;
  CreateLight3(4, 0xFFFFFF, 0, 0, 0, 1);
  HideLight(4, 1);
  // The hundredth update ends the working time (shown 0), but hiding the group and its light waits
  // one more update.
  for (int i = 0; i < 100; ++i) UpdateBillboardEffects();
  EXPECT_EQ(g.shown, 0);
  EXPECT_FALSE(Record(g).hidden) << "still shown in the frame the time runs out";
  EXPECT_FALSE(Light(4).hidden);
  UpdateBillboardEffects();
  EXPECT_TRUE(Record(g).hidden);
  EXPECT_TRUE(Light(4).hidden);
  // Shown again by an object action, with a working time that never runs out.
  g.shown = 1;
  g.work_countdown = -1;
  for (int i = 0; i < 5; ++i) UpdateBillboardEffects();
  EXPECT_FALSE(Record(g).hidden);
  EXPECT_EQ(g.work_countdown, -1);
}

TEST_F(BillboardEffectsTest, ADayOrbitGroupCirclesWithTheDayAngle) {
  Type("moon", "", 0, 0);
  BillboardGroup& g = Group("moon", "moon");
  g.move_kind = "day_orbit";
  g.orbit = {10.4f, 0, 800, 600};
  g.position = {0, 0, -900};
  environment.day_angle = 30;
  UpdateBillboardEffects();
  const Vec3 at = Position(EngineKind::kBillboardGroup, g.group);
  // 10.4 rounds to a centre of 10; at 30 degrees x is about 10 + 692.8 and y is 600 x 0.5 = 300,
  // while z keeps the position's -900.
  EXPECT_NEAR(at[0], 10 + 800 * std::cos(30 * 0.0174532925f), 1e-3) << "the centre rounded";
  EXPECT_NEAR(at[1], 600 * std::sin(30 * 0.0174532925f), 1e-3);
  EXPECT_EQ(at[2], -900.0f);
  EXPECT_EQ(g.position[0], at[0]);
}

TEST_F(BillboardEffectsTest, AHiddenGroupIsNotAnimated) {
  Type("glow", "alpha", 50, 200);
  BillboardGroup& g = Group("lamp", "glow");
  g.alpha = 70;
  g.alpha_step = 10;
  g.shown = 0;
  UpdateBillboardEffects();
  // A hidden group's alpha stays at 70, and its engine record is hidden.
  EXPECT_EQ(g.alpha, 70.0f);
  EXPECT_TRUE(Record(g).hidden);
}

}  // namespace
