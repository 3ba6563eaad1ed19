// Material effects per frame: pulses of glow and transparency, the transparency of the time of
// day, frame animations of layers and materials, scrolling and rocking textures.
#include "world/material_effects.h"

#include <algorithm>
#include <cmath>

#include "ambience_fixture.h"
#include "model/defs/object_types.h"
#include "model/engine_config.h"
#include "model/environment.h"

namespace {

class MaterialEffectsTest : public AmbienceTest {
 protected:
  // Every effect aims at material 7 unless changed, which starts with texture 1 as layer 0;
  // textures 2 ... 4 serve the layer animation.
  void SetUp() override {
    AmbienceTest::SetUp();
    for (int64_t t = 1; t <= 4; ++t) CreateTexture(t, 4, 4);
    CreateMaterial(7, TextureID(1));
  }
  // Appends an active effect of the given kind for object type "thing", aimed at material 7 until
  // a test changes it; p5 and p6 default to 0.
  static MaterialEffect& Effect(const std::string& kind, float p1, float p2, float p3, float p4,
                                float p5 = 0, float p6 = 0) {
    MaterialEffect& e = object_entities.MaterialEffects.Append();
    e = MaterialEffect{kind, "thing", 5, 7, 1, p1, p2, p3, p4, p5, p6};
    return e;
  }
  // Transparency is the top byte of the packed diffuse colour.
  static int64_t Alpha(int64_t material) { return (Material(material).diffuse >> 24) & 0xFF; }
  static const kengine::MaterialLayer& Layer(int64_t material, size_t index) {
    return Material(material).layers.at(index);
  }
};

TEST_F(MaterialEffectsTest, TheTransparencyPulsesBetweenItsBounds) {
  Effect("alpha", 0, 100, 20, 0);
  // p1 0 and p2 100 bound the alpha and p3 20 is the step: up to 100, back down to 0, then up
  // again.
  const int64_t expected[] = {20, 40, 60, 80, 100, 80, 60, 40, 20, 0, 20};
  for (int64_t alpha : expected) {
    UpdateMaterialEffects();
    EXPECT_EQ(Alpha(7), alpha);
    EXPECT_EQ(Material(7).diffuse & 0xFFFFFF, 0xFFFFFF) << "white";
  }
}

TEST_F(MaterialEffectsTest, TheGlowStepsAllChannelsTogetherBetweenItsTwoColours) {
  MaterialEffect& e = Effect("emissive", 0, PackColour(100, 50, 0), 10, 0);
  for (int i = 0; i < 10; ++i) UpdateMaterialEffects();
  EXPECT_EQ(Material(7).emissive, PackColour(100, 100, 100)) << "turns once red has reached 100";
  // Red, the largest channel, decides when to turn: after 10 steps of 10 it reaches 100 and the
  // step kept in p3 flips to -10.
  EXPECT_EQ(e.p3, -10.0f);
  for (int i = 0; i < 10; ++i) UpdateMaterialEffects();
  EXPECT_EQ(Material(7).emissive, PackColour(0, 0, 0));
  UpdateMaterialEffects();
  EXPECT_EQ(Material(7).emissive, PackColour(10, 10, 10));
}

TEST_F(MaterialEffectsTest, AGlowStopsAtTheEndOfAChannelsRangeInsteadOfCarryingOver) {
  Effect("emissive", 0, PackColour(255, 0, 0), 10, 0);
  int64_t highest = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    UpdateMaterialEffects();
    const std::array<int64_t, 3> c = Rgb(Material(7).emissive);
    ASSERT_EQ(Material(7).emissive, PackColour(c[0], c[0], c[0])) << frame;
    highest = std::max(highest, c[0]);
  }
  // Up by 10 to 250, held at 255 where it turns, down to 5, held at 0 where it turns, up again.
  EXPECT_EQ(highest, 255);
  // By frame: 1 ... 25 rise, 26 turns at 255, 27 ... 51 fall, 52 turns at 0, and 53 ... 60 rise to
  // 80.
  EXPECT_EQ(Material(7).emissive, PackColour(80, 80, 80));
}

TEST_F(MaterialEffectsTest, TheTimeOfDayTransparencyFollowsTheDayAndKeepsItAtNight) {
  engine_config.env_skytrans_rate = 2;
  MaterialEffect& e = Effect("day_time_alpha", 0, 255, 0, 0);
  Effect("day_time_alpha", 100, 255, 0, 0).material = 8;
  CreateMaterial(8, 0);
  // Here the alpha is twice the angle's distance from the nearer of 0 and 180: 45 gives 90, 170
  // gives 20 and 120 gives 120; at 200, night, 20 is kept, and material 8's p1 of 100 acts as a
  // floor.
  struct Case {
    float angle;
    int64_t alpha, held;
  } cases[] = {{45, 90, 100}, {170, 20, 100}, {200, 20, 100}, {120, 120, 120}};
  for (const Case& c : cases) {
    environment.day_angle = c.angle;
    UpdateMaterialEffects();
    EXPECT_EQ(Alpha(7), c.alpha) << c.angle;
    EXPECT_EQ(Alpha(8), c.held) << c.angle;
  }
  // p4 keeps the last alpha shown.
  EXPECT_EQ(e.p4, 120.0f);
}

TEST_F(MaterialEffectsTest, FrameAnimationsShowEachFrameForTheirDelayAndStartAgain) {
  // Three materials 11 ... 13 shown 6 frames each on entity 5.
  CreateCube(1, 1);
  CreateEntity(5, MeshID(1), 0);
  for (int64_t m = 11; m <= 13; ++m) CreateMaterial(m, 0);
  SetEntityMaterial(5, MaterialID(11));
  // Materials 11 ... 13 with delay 5: the first shows for 5 updates (p5 5), each later one for 6,
  // and then 11 comes back.
  Effect("anim_material", 11, 13, 5, 11, 5);
  // Textures 2 ... 4 as the top layer of material 7, 3 frames each, with the type's blending.
  object_types.ObjectTypes.FindOrAdd("thing").anim_blend = 3;
  AddMaterialLayer2(7, TextureID(2), 3);
  // Textures 2 ... 4 with delay 2: texture 2 shows for p5 = 2 updates first, then each texture for
  // 3.
  Effect("anim_mat_layer", 2, 4, 2, 2, 2);
  std::vector<int64_t> materials, textures;
  for (int i = 0; i < 18; ++i) {
    UpdateMaterialEffects();
    for (int64_t m = 11; m <= 13; ++m)
      if (Model().entities.at(5).material == Model().materials.at(m)) materials.push_back(m);
    // The animated texture replaces layer 1 rather than adding a layer.
    ASSERT_EQ(Material(7).layers.size(), 2u);
    textures.push_back(kengine::HandleNumber(Layer(7, 1).texture));
    EXPECT_EQ(Layer(7, 1).blend, 3);
  }
  EXPECT_EQ(materials, (std::vector<int64_t>{11, 11, 11, 11, 11, 12, 12, 12, 12, 12, 12, 13, 13, 13,
                                             13, 13, 13, 11}));
  EXPECT_EQ(textures, (std::vector<int64_t>{2, 2, 3, 3, 3, 4, 4, 4, 2, 2, 2, 3, 3, 3, 4, 4, 4, 2}));
}

TEST_F(MaterialEffectsTest, ScrollingDividesTheOffsetBackOrRunsOnWithoutADivisor) {
  MaterialEffect& e = Effect("scroll_fix", 0.25f, 0.01f, 4, 0);
  const float u[] = {0.25f, 0.5f, 0.75f, 1.0f, 0.3125f, 0.5625f};
  // u rises by p1 0.25 until it passes 1; 1.25 is then divided by p3 4 to 0.3125 and the rise goes
  // on.
  for (float want : u) {
    UpdateMaterialEffects();
    EXPECT_FLOAT_EQ(Layer(7, 0).offset_u, want);
  }
  // The v speed has no divisor: it runs on and stays a number.
  for (int i = 0; i < 994; ++i) UpdateMaterialEffects();
  // 1000 updates of p2 0.01 give 10, kept in p6.
  EXPECT_NEAR(e.p6, 10.0f, 0.01);
  EXPECT_TRUE(std::isfinite(Layer(7, 0).offset_v));
  EXPECT_EQ(Layer(7, 0).offset_v, e.p6);
}

TEST_F(MaterialEffectsTest, ARockingTextureTurnsBackOneStepPastEachBound) {
  Effect("rotate_loop_fix", -10, 10, 4, 0, -10);
  // From p5 -10 in steps of 4 up to 14, one step past 10, then back down to -14 and up again.
  const float angles[] = {-6, -2, 2, 6, 10, 14, 10, 6, 2, -2, -6, -10, -14, -10};
  for (float angle : angles) {
    UpdateMaterialEffects();
    EXPECT_EQ(Layer(7, 0).rotation, angle);
  }
}

TEST_F(MaterialEffectsTest, InactiveEffectsAndOtherKindsAreLeftAlone) {
  MaterialEffect& off = Effect("alpha", 0, 100, 20, 40);
  off.active = 0;
  Effect("scroll", 1, 1, 0, 0);
  Effect("", 0, 0, 0, 0);
  SetMaterialColor(7, 0, PackColour(1, 2, 3, 4));
  for (int i = 0; i < 5; ++i) UpdateMaterialEffects();
  // The inactive effect's p4 is untouched, and the kinds "scroll" and "" change neither the colour
  // nor the layer offset.
  EXPECT_EQ(off.p4, 40.0f);
  EXPECT_EQ(Material(7).diffuse, PackColour(1, 2, 3, 4));
  EXPECT_EQ(Layer(7, 0).offset_u, 0.0f);
}

}  // namespace
