// The title over a battle unit: the bar's percentage and width, the name, the effect icons, and
// no redraw while the title is hidden.
#include "battle/unit_titles.h"

#include "battle_fixture.h"
#include "core/colour.h"
#include "model/defs/commander_skills.h"
#include "model/interface_assets.h"
#include "platform/draw2d.h"
#include "platform/image.h"
#include "platform/media/drawing.h"

namespace {

// The colour of the energy image; BarWidth counts pixels of it, so the bar measured here is the
// energy bar.
constexpr int64_t kGreen = PackColour(0, 255, 0);

class UnitTitlesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    StartMedia();
    font_load(interface_assets.label_font, "Arial", 16, kFontBold);
    InterfaceAssetsState& a = interface_assets;
    // Image 60, 196 by 60, is the title background; both bar images are 196 wide as well, so a
    // full bar is 196 pixels.
    a.droid_title_image = 60;
    image_create(60, 196, 60, 24);
    a.droid_title_energy_image = FilledImage(61, 196, 8, kGreen);
    a.droid_title_health_image = FilledImage(62, 196, 8, PackColour(255, 0, 0));
    key_ = Spawn(1, "plain", 1, 1);
  }

  // Creates image n at the given size, paints all of it in one colour and returns n, so the result
  // can be stored straight into an asset field.
  static int64_t FilledImage(int64_t n, int width, int height, int64_t colour) {
    image_create(n, width, height, 24);
    draw_begin_image(n);
    draw_box(0, 0, width, height, colour);
    draw_end();
    return n;
  }

  // Whether the title's pixel shows the colour (red, green, blue).
  bool Shows(int x, int y, int64_t colour) {
    const kengine::TextureRecord& t = Model().textures.at(Unit(key_).title_texture);
    // Four bytes per pixel, row after row: pixel (16, 77) of a title 244 wide is at (77 * 244 +
    // 16) * 4 = 75216. Red is the low byte of a packed colour, then green, then blue; alpha is not
    // compared.
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(t.width) + x) * 4;
    return t.rgba[at] == (colour & 255) && t.rgba[at + 1] == ((colour >> 8) & 255) &&
           t.rgba[at + 2] == ((colour >> 16) & 255);
  }

  // Width of the bar in pixels, counted along its middle row from x 16.
  int BarWidth() {
    int width = 0;
    while (width < 300 && Shows(16 + width, 77, kGreen)) ++width;
    return width;
  }

  std::string key_;
};

// A plain unit shows life over life_max as a percentage, held within 0 ... 100 and 0 when life_max
// is 0. A commander shows readiness over its type's max_able_resp instead, for example 37 / 250 =
// 14.8.
TEST_F(UnitTitlesTest, ThePercentOfLifeOrReadinessWithoutDividingByZero) {
  DroidType(kCommanderType, false);
  struct Case {
    const char* type;
    float life;
    int64_t life_max, readiness, max_able_resp;
    float percent;
  } cases[] = {
      {"plain", 50, 100, 0, 0, 50},
      {"plain", 0.4f, 100, 0, 0, 0.4f},
      // The true percentage, held within 0 ... 100.
      {"plain", 150, 250, 0, 0, 60},
      {"plain", 150, 150, 0, 0, 100},
      {"plain", 300, 150, 0, 0, 100},
      {"plain", -5, 150, 0, 0, 0},
      {"plain", 10, 10, 0, 0, 100},
      {"plain", 7, 10, 0, 0, 70},
      {"plain", 5, 0, 0, 0, 0},
      {kCommanderType, 1, 1, 100, 100, 100},
      {kCommanderType, 1, 1, 37, 250, 14.8f},
      {kCommanderType, 1, 1, 300, 250, 100},
      {kCommanderType, 1, 1, 30, 50, 60},
      {kCommanderType, 1, 1, 30, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.life << "/" << c.life_max << " "
                                      << c.readiness << "/" << c.max_able_resp);
    // All cases share the commander type entry, so its max_able_resp is set afresh each time.
    combat_droid_types.CombatDroidTypes.FindOrAdd(kCommanderType).max_able_resp = c.max_able_resp;
    // A bare unit that is not spawned: only the fields the percentage reads are set.
    BattleUnit u{};
    u.droid_type = c.type;
    u.life = c.life;
    u.life_max = c.life_max;
    u.readiness = c.readiness;
    EXPECT_NEAR(BattleUnitTitlePercent(u), c.percent, 1e-4);
  }
}

TEST_F(UnitTitlesTest, TheBarShowsThePercentAndTheNameAndEffectsAreDrawn) {
  BattleUnit& u = Unit(key_);
  EXPECT_EQ(BarWidth(), 196);  // whole at creation
  u.life_max = 100;
  u.life = 50;
  DrawBattleUnitTitle(key_);
  // 50 of 100 gives 50 %, half of the 196 pixels.
  EXPECT_EQ(BarWidth(), 98);
  u.life = 0.4f;
  DrawBattleUnitTitle(key_);
  // 0.4 % of 196 is 0.784 pixels, which shows as one pixel.
  EXPECT_EQ(BarWidth(), 1);
  u.life = -20;
  DrawBattleUnitTitle(key_);
  // A negative life is held at 0 % and leaves no green at all.
  EXPECT_EQ(BarWidth(), 0);

  // Looks through the recorded text draws for the unit's name, written into its own title texture
  // at (6, 30) in pale yellow with the label font.
  bool named = false;
  for (const TextDraw& t : draw_state().texts)
    named |= t.target == DrawTargetKind::kTexture && t.number == u.title_texture && t.x == 6 &&
             t.y == 30 && t.text == "plain" &&
             static_cast<int64_t>(t.colour) == PackColour(255, 255, 120) &&
             t.font == interface_assets.label_font;
  EXPECT_TRUE(named);

  const int64_t blue = PackColour(0, 0, 255), white = PackColour(255, 255, 255);
  interface_assets.CommanderSkillImages.FindOrAdd("2ap") = FilledImage(70, 30, 30, blue);
  interface_assets.CommanderSkillImages.FindOrAdd("4dm") = FilledImage(71, 30, 30, white);
  interface_assets.CommanderSkillImages.FindOrAdd("3ccp") = FilledImage(72, 30, 30, blue);
  // The second number is the buff's value; an effect whose value is 0, like crit_chance here, gets
  // no icon.
  u.buffs.FindOrAdd("attack") = {"2ap", 20, 3, 0};
  u.buffs.FindOrAdd("crit_chance") = {"3ccp", 0, 0, 0};
  u.buffs.FindOrAdd("shield") = {"4dm", -20, 3, 0};
  DrawBattleUnitTitle(key_);
  std::vector<int64_t> colours;
  // Icons follow the walking order of the buffs map, which is not the order in which they were
  // added, so the expected colours come from the same walk.
  for (u.buffs.Reset(); const UnitBuff* b = u.buffs.Next();)
    if (b->value != 0) colours.push_back(b->skill_code == "2ap" ? blue : white);
  ASSERT_EQ(colours.size(), 2u);
  // Icons sit 33 pixels apart starting at x 143, on row 12.
  EXPECT_TRUE(Shows(143, 12, colours[0]));
  EXPECT_TRUE(Shows(176, 12, colours[1]));
  // The third slot stays black because only two effects have a value.
  EXPECT_TRUE(Shows(209, 12, 0));

  const kengine::BillboardGroupRecord& group = Model().billboard_groups.at(u.title_group);
  EXPECT_EQ(group.material, Model().materials.at(u.title_material));
}

// While title_hidden is set, drawing leaves the texture alone: its serial does not change, and the
// bar stays whole despite a life of 1.
TEST_F(UnitTitlesTest, AHiddenTitleIsNotRedrawn) {
  BattleUnit& u = Unit(key_);
  const uint64_t serial = Model().textures.at(u.title_texture).serial;
  u.title_hidden = 1;
  u.life = 1;
  DrawBattleUnitTitle(key_);
  EXPECT_EQ(Model().textures.at(u.title_texture).serial, serial);
  EXPECT_EQ(BarWidth(), 196);
}

}  // namespace
