// Screen messages with their countdown, the label overlay they are drawn into, glyph-font text and
// digit sprites, read back from the headless sprite and text records.
#include <utility>

#include "core/number_pools.h"
#include "model/engine_config.h"
#include "model/settings.h"
#include "platform/image.h"
#include "platform/media/drawing.h"
#include "platform/media/sprites.h"
#include "services/glyph_text.h"
#include "services/screen_messages.h"
#include "services/text_labels.h"
#include "services_fixture.h"

namespace {

class ScreenTextTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    EngineConfig& c = engine_config;
    c.scr_msg_win_x = 30;
    c.scr_msg_win_y = 100;
    c.scr_msg_show_max = 2;
    c.scr_msg_show_time = 50;
    c.scr_msg_def_color = 0x00FF00;
    c.render_text_max_del_cnt = 0;
    text_labels.text_label_sprite = 150;
    sprite_create(150, 1024, 768);
  }

  // The first and second texts and frames left of every message, in order.
  static std::vector<std::pair<std::string, int64_t>> Messages() {
    std::vector<std::pair<std::string, int64_t>> out;
    List<ScreenMessage>& list = screen_messages.ScreenMessages;
    for (list.Reset(); ScreenMessage* m = list.Next();) out.emplace_back(m->text, m->frames_left);
    return out;
  }
  // The texts drawn into the label overlay since the last call: text, x, y.
  static std::vector<std::tuple<std::string, int, int>> OverlayTexts() {
    std::vector<std::tuple<std::string, int, int>> out;
    for (const TextDraw& t : draw_state().texts)
      if (t.target == DrawTargetKind::kSprite && t.number == 150)
        out.emplace_back(t.text, t.x, t.y);
    draw_state().texts.clear();
    return out;
  }
  // Sprite draws of the frame since the last call: sprite, x, y, alpha, colour.
  static std::vector<std::tuple<int64_t, int, int, int, uint32_t>> SpriteDraws() {
    std::vector<std::tuple<int64_t, int, int, int, uint32_t>> out;
    for (const SpriteDraw& d : screen_state().frame)
      out.emplace_back(d.sprite, d.x, d.y, d.alpha, d.colour);
    screen_state().frame.clear();
    return out;
  }
};

using Column = std::vector<std::pair<std::string, int64_t>>;
using Texts = std::vector<std::tuple<std::string, int, int>>;

TEST_F(ScreenTextTest, OnlyTheShownMessagesCountDownAndARemovalMovesTheNextOneUp) {
  AddScreenMessage("A", "", -1, 2);
  AddScreenMessage("B", "", 0xFF, 1);
  AddScreenMessage("C", "second line", -1, 3);
  AddScreenMessage("D", "", -1, -1);
  const Column expected[] = {
      {{"A", 1}, {"C", 2}, {"D", 50}},  // B goes, C moves up and already counts
      {{"C", 1}, {"D", 49}},
      {{"D", 48}},
  };
  for (const Column& after : expected) {
    ShowScreenMessages();
    EXPECT_EQ(Messages(), after);
  }
  EXPECT_EQ(screen_messages.ScreenMessages.First()->colour, 0x00FF00);
}

TEST_F(ScreenTextTest, MessagesAreLaidOutAsAColumnOfLabelsInTheOverlay) {
  AddScreenMessage("first", "", -1, 10);
  AddScreenMessage("second", "more", -1, 10);
  AddScreenMessage("third", "", -1, 10);
  ShowScreenMessages();
  // 10 + 38 pixels per message below scr_msg_win_y; a second line 18 below its first.
  EXPECT_EQ(OverlayTexts(), (Texts{{"first", 30, 110}, {"second", 30, 148}, {"more", 30, 166}}));
  auto draws = SpriteDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0], std::make_tuple(int64_t{150}, 0, 0, 255, uint32_t{0xFFFFFF}));
  EXPECT_EQ(text_labels.text_label_redraw_countdown, 0);

  // With a redraw every third frame, labels are collected only in the frame of the rebuild.
  engine_config.render_text_max_del_cnt = 2;
  std::vector<size_t> drawn;
  for (int frame = 0; frame < 4; ++frame) {
    ShowScreenMessages();
    drawn.push_back(OverlayTexts().size());
    EXPECT_EQ(text_labels.TextLabels.Size(), 0);
  }
  EXPECT_EQ(drawn, (std::vector<size_t>{3, 0, 0, 3}));
  AddTextLabel(1, 2, "outside the rebuild frame", -1, -1, -1);
  EXPECT_EQ(text_labels.TextLabels.Size(), 0);
}

TEST_F(ScreenTextTest, ARebuildClearsWhatTheLastOneDrewAndLeavesTheOverlayAsIfClearedWhole) {
  engine_config.render_text_max_del_cnt = 0;
  // The message background behind a label with an icon: a blue box.
  image_create(number_pools.message_base_image, 50, 20, 32);
  draw_begin_image(number_pools.message_base_image);
  draw_box(0, 0, 50, 20, 0xFF6633);
  draw_end();
  const auto rebuild = [](std::initializer_list<std::tuple<float, float, const char*, int64_t>> l) {
    for (const auto& [x, y, text, icon] : l) AddTextLabel(x, y, text, 0x00FF00, -1, icon);
    DrawTextLabels();
    text_labels.TextLabels.Clear();
  };
  rebuild({{40, 30, "first label", 1}, {600, 500, "far away", -1}});
  rebuild({{100, 200, "second", 1}});
  const std::vector<uint8_t> kept = sprite_find(150)->pixels.rgba;
  text_labels.text_label_drawn = {0, 0, -1, -1};  // not known: cleared whole
  rebuild({{100, 200, "second", 1}});
  EXPECT_TRUE(sprite_find(150)->pixels.rgba == kept);
  // Only the last labels' pixels were cleared by the second rebuild, not the whole overlay.
  const std::array<int64_t, 4>& drawn = text_labels.text_label_drawn;
  EXPECT_LE(drawn[0], 94);
  EXPECT_LE(drawn[1], 188);
  EXPECT_GT(drawn[2], 140);
  EXPECT_LT(drawn[3], 240);
}

TEST_F(ScreenTextTest, WithNoMessageShownNoneIsKept) {
  engine_config.scr_msg_show_max = 0;
  for (int i = 0; i < 3; ++i) AddScreenMessage("never shown", "", -1, 5);
  ShowScreenMessages();
  EXPECT_TRUE(screen_messages.ScreenMessages.Empty());
  EXPECT_TRUE(SpriteDraws().empty());

  engine_config.scr_msg_show_max = 1;
  AddScreenMessage("gone at once", "", -1, 0);
  ShowScreenMessages();
  EXPECT_TRUE(screen_messages.ScreenMessages.Empty());
}

TEST_F(ScreenTextTest, GlyphTextPlacesEachCharactersSpriteAtItsAdvance) {
  const std::pair<char, int64_t> widths[] = {{'a', 6}, {'b', 7}, {' ', 3}, {'7', 5}};
  int64_t sprite = 200;
  for (Map<GlyphSprite>* font : {&glyph_text.GlyphFont1Sprites, &glyph_text.GlyphFont2Sprites})
    for (const auto& [c, width] : widths) {
      sprite_create(++sprite, 10, 14);
      font->FindOrAdd(std::string(1, c)) = {sprite, width};
    }
  settings.screen_height = 600;
  constexpr uint32_t kDefault = 0 + 150 * 256 + 200 * 65536;
  using Draws = std::vector<std::tuple<int64_t, int, int, int, uint32_t>>;

  DrawGlyphText1(10, 20, "Ab ?7", 180, -1);  // "?" has no glyph and does not advance
  EXPECT_EQ(SpriteDraws(), (Draws{{201, 10, 20, 180, kDefault},
                                  {202, 16, 20, 180, kDefault},
                                  {203, 23, 20, 180, kDefault},
                                  {204, 26, 20, 180, kDefault}}));
  DrawGlyphText2(0, 589, "a", 255, 0x0000FF);
  EXPECT_EQ(SpriteDraws(), (Draws{{205, 0, 589, 255, 0x0000FF}}));
  DrawGlyphText2(0, 590, "a", 255, -1);  // too close to the bottom for fonts 2 to 4
  EXPECT_TRUE(SpriteDraws().empty());
  DrawGlyphText1(0, 590, "a", 255, -1);
  EXPECT_EQ(SpriteDraws().size(), 1u);
}

TEST_F(ScreenTextTest, DigitSpritesWriteTheNumberSevenPixelsApart) {
  for (int d = 0; d <= 9; ++d) {
    sprite_create(300 + d, 7, 9);
    glyph_text.DigitSprites.FindOrAdd(std::to_string(d)) = 300 + d;
  }
  constexpr uint32_t kDefault = 15 + 151 * 256 + 215 * 65536;
  struct Case {
    int64_t number;
    std::vector<std::pair<int64_t, int>> sprites_at;  // sprite, x
  } cases[] = {
      {0, {{300, 40}}},
      {305, {{303, 40}, {300, 47}, {305, 54}}},
      {-42, {{304, 47}, {302, 54}}},  // the minus sign only advances
      {9000000000,
       {{309, 40},
        {300, 47},
        {300, 54},
        {300, 61},
        {300, 68},
        {300, 75},
        {300, 82},
        {300, 89},
        {300, 96},
        {300, 103}}},
  };
  for (const Case& c : cases) {
    DrawDigitSprites(c.number, 40, 60, 220, -1);
    std::vector<std::pair<int64_t, int>> got;
    for (const auto& [sprite, x, y, alpha, colour] : SpriteDraws()) {
      got.emplace_back(sprite, x);
      EXPECT_EQ(std::make_tuple(y, alpha, colour), std::make_tuple(60, 220, kDefault));
    }
    EXPECT_EQ(got, c.sprites_at) << c.number;
  }
}

}  // namespace
