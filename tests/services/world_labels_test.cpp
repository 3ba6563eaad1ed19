// World labels rise, fade and keep their size on the screen by their distance to the hero; the
// label pool never frees a label that is still alive. Floating texts drift, fade and expire.
#include "services/world_labels.h"

#include "core/data_file.h"
#include "model/data_model.h"
#include "model/glyph_text.h"
#include "platform/draw2d.h"
#include "platform/engine.h"
#include "platform/media/drawing.h"
#include "platform/media/sprites.h"
#include "services/floating_texts.h"
#include "services_fixture.h"

namespace {

class WorldLabelsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    font_load(kLabelFont, "Arial", 16, kFontBold);
  }
  static const kengine::BillboardGroupRecord* Group(int64_t g) {
    const auto& groups = kengine::engine_model().billboard_groups;
    auto found = groups.find(g);
    return found == groups.end() ? nullptr : &found->second;
  }
  static std::vector<int64_t> LabelGroups() {
    std::vector<int64_t> groups;
    List<WorldLabel>& labels = world_labels.WorldLabels;
    for (labels.Reset(); WorldLabel* label = labels.Next();) groups.push_back(label->group);
    return groups;
  }
};

TEST_F(WorldLabelsTest, ALabelIsScaledByItsDistanceWithinItsBoundsAndFades) {
  struct Case {
    float distance;
    float scale;
  } cases[] = {{0, 0.44f}, {100, 0.44f}, {200, 200 / 350.0f * 1.35f}, {350, 1.35f}, {2000, 1.35f}};
  PlaceHero(5, 0, 5, 0);
  for (const Case& c : cases) {
    CreateWorldLabel(5 + c.distance, 0, 5, "125", 0x00FFFF);
    UpdateWorldLabels();
    const WorldLabel& label = *world_labels.WorldLabels.Last();
    const kengine::BillboardGroupRecord* group = Group(label.group);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->billboards.size(), 1u);
    EXPECT_NEAR(group->billboards[0].width, 24 * c.scale, 1e-4) << c.distance;
    EXPECT_NEAR(group->billboards[0].height, 6 * c.scale, 1e-4) << c.distance;
    EXPECT_NEAR(group->place.position.y, 0.1f, 1e-6) << c.distance;  // risen by one step
    const int64_t a = 253;
    EXPECT_EQ(kengine::engine_model().materials.at(label.material)->ambient,
              a + a * 256 + a * 65536 + a * 16777216)
        << c.distance;
  }
  // The text is centred in its 96 x 24 texture, in the label font.
  const WorldLabel& first = *world_labels.WorldLabels.First();
  EXPECT_EQ(first.material, 2501);
  const kengine::TextureRecord* texture = kengine::texture_pixels(first.material);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 96);
  EXPECT_EQ(texture->height, 24);
  // Added to what lies behind, without hiding what is drawn after it behind a dark plate.
  const kengine::MaterialData& material = *kengine::engine_model().materials.at(first.material);
  EXPECT_EQ(material.blending, 1);
  EXPECT_FALSE(material.depth_write);
  draw_font(kLabelFont);
  const TextDraw& text = draw_state().texts.front();
  EXPECT_EQ(text.text, "125");
  EXPECT_EQ(text.x, 48 - text_width("125") / 2);
  EXPECT_EQ(text.font, kLabelFont);
}

TEST_F(WorldLabelsTest, ALabelFadesOutAndFreesItsGroup) {
  CreateWorldLabel(0, 0, 0, "9", 0xFFFFFF);
  const int64_t group = world_labels.WorldLabels.First()->group;
  for (int frame = 1; frame <= 126; ++frame) UpdateWorldLabels();
  EXPECT_EQ(world_labels.WorldLabels.Size(), 1);  // alpha 3
  UpdateWorldLabels();
  EXPECT_TRUE(world_labels.WorldLabels.Empty());
  EXPECT_EQ(IsBillboardGroup(group), 0);

  // A label whose group the scene change freed fades out all the same.
  CreateWorldLabel(0, 0, 0, "9", 0xFFFFFF);
  FreeBillboardGroup(world_labels.WorldLabels.First()->group);
  for (int frame = 1; frame <= 127; ++frame) UpdateWorldLabels();
  EXPECT_TRUE(world_labels.WorldLabels.Empty());
}

TEST_F(WorldLabelsTest, ThePoolNeverFreesALabelThatIsStillAlive) {
  for (int i = 0; i < 50; ++i) CreateWorldLabel(0, 0, 0, "1", 0xFFFFFF);
  for (int frame = 0; frame < 64; ++frame) UpdateWorldLabels();
  for (int i = 0; i < 52; ++i) CreateWorldLabel(0, 0, 0, "2", 0xFFFFFF);
  // 201 ... 300, then 200 itself; the 102nd label finds every group alive and is not made.
  std::vector<int64_t> groups = LabelGroups();
  ASSERT_EQ(groups.size(), 101u);
  EXPECT_EQ(groups.front(), 201);
  EXPECT_EQ(groups[99], 300);
  EXPECT_EQ(groups.back(), 200);
  for (int64_t g : groups) EXPECT_EQ(IsBillboardGroup(g), 1) << g;

  // Once the first labels have faded out, a new one takes the first free group.
  for (int frame = 0; frame < 63; ++frame) UpdateWorldLabels();
  EXPECT_EQ(world_labels.WorldLabels.Size(), 51);
  CreateWorldLabel(0, 0, 0, "3", 0xFFFFFF);
  EXPECT_EQ(LabelGroups().back(), 201);
  for (int64_t g = 251; g <= 300; ++g) EXPECT_EQ(IsBillboardGroup(g), 1) << g;
}

TEST_F(WorldLabelsTest, FloatingTextsDriftFadeAndExpire) {
  sprite_create(400, 10, 14);
  glyph_text.GlyphFont1Sprites.FindOrAdd("7") = {400, 6};
  struct Case {
    int64_t lifetime;
    float drift_x, drift_y;
    int64_t colour;
    size_t draws;
    int first_alpha, last_alpha;
    uint32_t tint;
  } cases[] = {
      {120, 0, -0.75f, 0, 121, 255, 0, 0 + 150 * 256 + 200 * 65536},
      {4, 2, 1, 0x0064C8, 5, 255, 0, 0x0064C8},
      {0, 0, 0, -5, 1, 255, 255, 0 + 150 * 256 + 200 * 65536},  // no division by zero
      {-3, 0, 0, 0, 1, 255, 255, 0 + 150 * 256 + 200 * 65536},
  };
  for (const Case& c : cases) {
    AddFloatingText(1, 2, 3, "7", c.lifetime, c.drift_x, c.drift_y, c.colour, 99);
    std::vector<SpriteDraw> draws;
    for (int frame = 0; frame < 200 && !floating_texts.FloatingTexts.Empty(); ++frame) {
      UpdateFloatingTexts([](const FloatingText&, float& x, float& y) { x = 100, y = 200; });
      for (const SpriteDraw& d : screen_state().frame) draws.push_back(d);
      screen_state().frame.clear();
    }
    EXPECT_TRUE(floating_texts.FloatingTexts.Empty()) << c.lifetime;
    ASSERT_EQ(draws.size(), c.draws) << c.lifetime;
    EXPECT_EQ(draws.front().x, 100 + static_cast<int>(c.drift_x)) << c.lifetime;
    EXPECT_EQ(draws.front().y, RoundHalfEven(200 + c.drift_y - 30)) << c.lifetime;
    EXPECT_EQ(draws.front().alpha, c.first_alpha) << c.lifetime;
    EXPECT_EQ(draws.back().alpha, c.last_alpha) << c.lifetime;
    EXPECT_EQ(draws.front().colour, c.tint) << c.lifetime;
  }
}

}  // namespace
