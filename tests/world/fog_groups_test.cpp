// Fog groups per frame: the cloud grows one billboard a frame, fades in and out, drifts, and
// reappears near its origin once faded out.
#include "world/fog_groups.h"

#include <cmath>

#include "ambience_fixture.h"
#include "model/defs/fog_group_types.h"

namespace {

using kengine::EngineKind;

class FogGroupsTest : public AmbienceTest {
 protected:
  // Registers the type "mist" with its element count, the delay between added elements and the
  // highest transparency; the returned reference lets a test set speeds or the start alpha.
  static FogGroupType& Type(int64_t count, int64_t delay, int64_t max_transparent) {
    FogGroupType& t = fog_group_types.FogGroupTypes.FindOrAdd("mist");
    t.max_elements = count;
    t.add_element_delay = delay;
    t.max_transparent = max_transparent;
    t.y_move_flag = 1;
    return t;
  }
  // Group "mist3" of that type draws with material 3 on billboard group 1, both made here, and
  // starts at its origin (100, 50, -200) with its transparency rising by alpha_speed a frame.
  static FogGroup& Group(float alpha_speed) {
    FogGroup& fog = fog_groups.FogGroups.FindOrAdd("mist3");
    fog.fog_type = "mist";
    fog.group = 1;
    fog.material = 3;
    fog.origin = fog.position = {100, 50, -200};
    fog.alpha_direction = 1;
    fog.alpha_speed = alpha_speed;
    fog.y_move_flag = 1;
    CreateMaterial(3, 0);
    CreateBillboardGroup2(1, MaterialID(3), 40, 12, 100, 50, -200);
    return fog;
  }
};

TEST_F(FogGroupsTest, TheCloudGrowsOneBillboardAFrameUpToItsCount) {
  Type(5, 0, 255);
  FogGroup& fog = Group(1);
  for (int frame = 1; frame <= 8; ++frame) {
    UpdateFogGroups();
    // With delay 0 and a count of 5, updates 1 ... 8 give 1, 2, 3, 4, 5, 5, 5, 5 billboards.
    EXPECT_EQ(fog.billboards.Size(), std::min(frame, 5)) << frame;
  }
  // Around the centre, 8 x 4 x 8 each way (a whole spread may come out a little over).
  for (const kengine::Billboard& b : Model().billboard_groups.at(1).billboards) {
    EXPECT_LE(std::fabs(b.position.x), 8.002f);
    EXPECT_LE(std::fabs(b.position.y), 4.002f);
    EXPECT_LE(std::fabs(b.position.z), 8.002f);
  }
}

TEST_F(FogGroupsTest, ItFadesInAndOutAndReappearsNearItsOrigin) {
  Type(0, 0, 100).move_speed_xz = 2;
  FogGroup& fog = Group(50);
  fog.heading = 90;
  fog.y_drift = 90;
  // Alpha speed 50 under a ceiling of 100: up to 50, up to 100 where it turns, back down to 50.
  const float alphas[] = {50, 100, 50};
  for (float alpha : alphas) {
    UpdateFogGroups();
    EXPECT_EQ(fog.alpha, alpha);
    // The material stays a grey of 250 and carries the fog's alpha as its transparency byte.
    EXPECT_EQ(Material(3).diffuse, PackColour(250, 250, 250, static_cast<int64_t>(alpha)));
  }
  // Drifting along heading 90 (+x) by 2 a frame.
  EXPECT_NEAR(fog.position[0], 106, 1e-3);
  EXPECT_NEAR(fog.position[2], -200, 0.01);
  EXPECT_EQ(Position(EngineKind::kBillboardGroup, 1), fog.position);

  // Set only now, so the start alpha shows only at the restart.
  fog_group_types.FogGroupTypes.FindOrAdd("mist").start_alpha = 7;
  UpdateFogGroups();  // down to 0: faded out
  EXPECT_EQ(fog.alpha, 7.0f) << "the type's start alpha";
  EXPECT_EQ(fog.alpha_direction, 1);
  // Once faded out, the group is put back within 5 of its origin across and 0.2 up or down, with a
  // new drift near 85 and a whole-number heading.
  EXPECT_LE(std::fabs(fog.position[0] - 100), 5.002f);
  EXPECT_LE(std::fabs(fog.position[1] - 50), 0.201f);
  EXPECT_LE(std::fabs(fog.position[2] + 200), 5.002f);
  EXPECT_NEAR(fog.y_drift, 85, 5.002f);
  EXPECT_EQ(fog.heading, std::floor(fog.heading));
}

TEST_F(FogGroupsTest, ARisingGroupRisesByAboutItsVerticalSpeed) {
  Type(0, 0, 255).move_speed_y = 0.5f;
  FogGroup& fog = Group(1);
  fog.y_drift = 87;
  for (int i = 0; i < 10; ++i) UpdateFogGroups();
  // Each frame adds move_speed_y times the sine of y_drift in degrees: 10 x 0.5 x sin 87° is about
  // 4.99.
  EXPECT_NEAR(fog.position[1], 50 + 10 * 0.5f * std::sin(87 * 0.01745f), 1e-3);
}

}  // namespace
