// Fog groups: their material and billboard group, their keys, and the drift and fading they are
// given at random within the documented bounds.
#include "scene/fog_groups.h"

#include <cmath>

#include "core/colour.h"
#include "core/vec3.h"
#include "model/defs/fog_group_types.h"
#include "scene_fixture.h"

namespace {

// Fixture whose helper configures fog types with fixed values, so the random values drawn at
// creation can be checked against bounds derived from them.
class FogGroupsTest : public SceneTest {
 protected:
  // The bounds checked below come from these values: a spawn countdown of 0 to 25 from the delay
  // 25, and an alpha speed of 0.3 to 0.5 from the speed 0.4.
  static FogGroupType& Fog(const std::string& name, int8_t flag) {
    FogGroupType& t = fog_group_types.FogGroupTypes.FindOrAdd(name);
    t.texture = "grass.png";
    t.width = 40;
    t.height = 12;
    t.add_element_delay = 25;
    t.transparent_speed = 0.4f;
    t.y_move_flag = flag;
    return t;
  }
};

TEST_F(FogGroupsTest, AGroupStandsWhereItIsPutWithItsOwnMaterial) {
  Fog("mist", 1);
  const std::string a = CreateFogGroup("mist", 10, 20, 30);
  const std::string b = CreateFogGroup("mist", 10, 20, 30);
  EXPECT_NE(a, b);  // each with its own material number
  const FogGroup& fog = fog_groups.FogGroups.Read(a);
  // The key is the type name followed by the new material's number.
  EXPECT_EQ(a, "mist" + std::to_string(fog.material));
  EXPECT_EQ(fog.fog_type, "mist");
  EXPECT_EQ(fog.position, (Vec3{10, 20, 30}));
  EXPECT_EQ(fog.origin, fog.position);
  // A new group starts invisible, with alpha 0 and direction 1, so it fades in; its material's
  // diffuse alpha is 0 to match.
  EXPECT_EQ(fog.alpha_direction, 1);
  EXPECT_EQ(fog.alpha, 0.0f);
  EXPECT_TRUE(fog.billboards.Empty());
  EXPECT_GE(fog.spawn_countdown, 0);
  EXPECT_LE(fog.spawn_countdown, 25);
  const kengine::MaterialData& material = *Model().materials.at(fog.material);
  EXPECT_EQ(material.blending, 3);
  EXPECT_TRUE(material.lighting);
  EXPECT_EQ(material.diffuse, PackColour(255, 255, 255, 0));
  EXPECT_EQ(material.emissive, PackColour(80, 80, 55));
  const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(fog.group);
  EXPECT_EQ(group.material, Model().materials.at(fog.material));
  EXPECT_EQ((std::array<float, 2>{group.width, group.height}), (std::array<float, 2>{40, 12}));
  EXPECT_TRUE(group.billboards.empty());
  const kengine::Vec3 p =
      kengine::world_transform(kengine::MakeHandle(kengine::EngineKind::kBillboardGroup, fog.group))
          .position;
  EXPECT_EQ((Vec3{p.x, p.y, p.z}), (Vec3{10, 20, 30}));

  // A type that was never configured gives an empty key and a logged error.
  EXPECT_EQ(CreateFogGroup("haze", 0, 0, 0), "");
  EXPECT_EQ(ErrorLines(), (Texts{"! ! Fog group type not configured : haze ! (string num 0) "}));
}

TEST_F(FogGroupsTest, DriftAndFadingStayWithinTheirBounds) {
  // For flag 1, y_drift lies within 85 ± 5, for -1 within -85 ± 5, and for 0 within 60 ± 30. Any
  // other flag, such as 2, gives exactly 0. The extra 0.01 allows for float rounding.
  struct Case {
    int8_t flag;
    float centre, spread;
  } cases[] = {{1, 85, 5.01f}, {-1, -85, 5.01f}, {0, 60, 30.01f}, {2, 0, 0}};
  for (const Case& c : cases) {
    Fog("fog" + std::to_string(c.flag), c.flag);
    // Fifty groups per flag give the random draws a fair chance to leave their bounds.
    for (int i = 0; i < 50; ++i) {
      const FogGroup& fog =
          fog_groups.FogGroups.Read(CreateFogGroup("fog" + std::to_string(c.flag), 0, 0, 0));
      EXPECT_LE(std::abs(fog.y_drift - c.centre), c.spread) << int(c.flag);
      EXPECT_EQ(fog.y_move_flag, c.flag);
      // The 1e-4 slack on 0.4 ± 0.1 allows for float rounding at the ends of the range.
      EXPECT_GE(fog.alpha_speed, 0.3f - 1e-4f);
      EXPECT_LE(fog.alpha_speed, 0.5f + 1e-4f);
      EXPECT_GE(fog.heading, 0.0f);
      EXPECT_LE(fog.heading, 360.0f);
      // The heading is a whole number of degrees.
      EXPECT_EQ(fog.heading, std::floor(fog.heading));
    }
  }
}

}  // namespace
