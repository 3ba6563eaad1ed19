// The pause and options menu with the demo location's pictures on a 1024 x 768 screen: its fade,
// pointer and highlight, the setting steps and their limits, the held button, the closing routes
// and the settings file each closing writes.
#include "model/pause_menu.h"

#include <cmath>

#include "core/colour.h"
#include "model/battle_panel.h"
#include "model/data_model.h"
#include "model/exit_request.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/hero_actions.h"
#include "model/interface_assets.h"
#include "model/player_control.h"
#include "model/resource_cache.h"
#include "model/scene_settings.h"
#include "model/screen_effects.h"
#include "platform/media/sounds.h"
#include "services/resource_cache.h"
#include "ui/pause_menu.h"
#include "ui_fixture.h"

namespace {

constexpr uint32_t kHover = PackColour(92, 39, 208);
constexpr uint32_t kRow = PackColour(36, 132, 189);

// Where the pointer goes, from the menu origin (the logo's top left; the interface scale is 1 on
// the 1024 x 768 screen): inside a row, on the options rows' buttons and bars.
struct Point {
  float x, y;
};
constexpr Point kContinue{508, 337}, kLoadGame{508, 407}, kOptions{508, 487}, kExit{508, 557},
    kBack{608, 652}, kNowhere{-182, -83};
constexpr Point kSoundMinus{486, 342}, kSoundPlus{616, 342}, kSoundBar{558, 342},
    kMusicPlus{616, 415}, kBrightnessPlus{616, 488};

// A screen position of the menu: the origin plus an offset, rounded as the menu draws.
int ScreenX(float offset) {
  return static_cast<int>(std::lround(interface_assets.menu_logo_x + offset));
}
int ScreenY(float offset) {
  return static_cast<int>(std::lround(interface_assets.menu_logo_y + offset));
}

class PauseMenuTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadDemo("town.scn");
    OpenPauseMenu();
  }
  // One update of the menu with the pointer there and the left button down or up; its draws are
  // then the last frame.
  static void Update(Point at, bool button = false) {
    frame_loop.mouse_pos_x = interface_assets.menu_logo_x + at.x;
    frame_loop.mouse_pos_y = interface_assets.menu_logo_y + at.y;
    frame_loop.mouse_left_button = button ? 1 : 0;
    UpdatePauseMenu();
    screen_flip();
  }
  static void Click(Point at) {
    pause_menu.menu_click_cooldown = 0;
    Update(at, true);
  }
  static void OnOptionsPage() {
    Update(kNowhere);
    Click(kOptions);
    ASSERT_EQ(pause_menu.menu_page, 3);
  }
};

TEST_F(PauseMenuTest, TheMenuFadesInHighlightsTheRowUnderThePointerAndShowsThePointerLate) {
  std::vector<int> logo_alpha;
  std::vector<bool> pointer;
  for (int update = 1; update <= 25; ++update) {
    Update(kLoadGame);
    ASSERT_EQ(DrawsOf(0).size(), 1u);
    logo_alpha.push_back(DrawsOf(0)[0].alpha);
    pointer.push_back(Drawn(20));
  }
  EXPECT_EQ(logo_alpha.front(), 10);
  EXPECT_EQ(logo_alpha[23], 240);
  EXPECT_EQ(logo_alpha.back(), 250);
  EXPECT_EQ(std::count(pointer.begin(), pointer.end(), true), 11) << "from the 15th update";
  EXPECT_TRUE(pointer[14]);
  EXPECT_EQ(DrawsOf(20)[0].alpha, 240);
  EXPECT_EQ(DrawsOf(20)[0].x, ScreenX(kLoadGame.x));

  EXPECT_EQ(DrawsOf(0)[0].x, ScreenX(0));
  EXPECT_EQ(DrawsOf(0)[0].y, ScreenY(0));
  // Row 2 under the pointer: its picture at (371, 388) from the origin in the highlight, the
  // others plain.
  EXPECT_EQ(pause_menu.menu_hover_item, 2);
  EXPECT_EQ(DrawsOf(11)[0].colour, kHover);
  EXPECT_EQ(DrawsOf(11)[0].x, ScreenX(371));
  EXPECT_EQ(DrawsOf(11)[0].y, ScreenY(388));
  for (int64_t other : {10, 12, 13}) EXPECT_EQ(DrawsOf(other)[0].colour, kRow) << other;
  EXPECT_FALSE(Drawn(26)) << "no back button on the main page";
  EXPECT_EQ(hero_motion.hero_move_state, 0);
}

TEST_F(PauseMenuTest, OptionsMoveInStepsOfTenWithinTheirLimits) {
  struct Case {
    const char* name;
    int64_t start;
    Point at;
    std::vector<int64_t> after;  // the sound volume after each click
  } cases[] = {
      {"full and plus", 100, kSoundPlus, {100}},
      {"silent and minus", 0, kSoundMinus, {0}},
      {"off the steps", 75, kSoundPlus, {85, 95, 100}},
      {"down", 75, kSoundMinus, {65, 55}},
      {"the bar between the buttons", 40, kSoundBar, {40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.sound_volume = c.start;
    OpenPauseMenu();
    OnOptionsPage();
    for (int64_t expected : c.after) {
      Click(c.at);
      EXPECT_EQ(settings.sound_volume, expected);
    }
    // The bar shows the value in pixels.
    Update(kNowhere);
    EXPECT_EQ(DrawsOf(25)[0].clip.width, c.after.back());
    EXPECT_EQ(DrawsOf(25)[0].x, ScreenX(502));
  }
}

TEST_F(PauseMenuTest, AHeldButtonRepeatsEveryThirteenFrames) {
  settings.sound_volume = 0;
  OnOptionsPage();
  pause_menu.menu_click_cooldown = 0;
  std::vector<int64_t> volumes;
  for (int update = 0; update < 27; ++update) {
    Update(kSoundPlus, true);
    volumes.push_back(settings.sound_volume);
  }
  EXPECT_EQ(volumes[0], 10);
  EXPECT_EQ(volumes[12], 10);
  EXPECT_EQ(volumes[13], 20);
  EXPECT_EQ(volumes[26], 30);
}

TEST_F(PauseMenuTest, BrightnessAndMusicApplyAtOnce) {
  scene_settings.music_name = "wind_loop";
  ASSERT_GT(FetchSound("wind_loop", 0), 0);
  const LoadedSound& loaded = resource_cache.LoadedSounds.Read("wind_loop");
  const int64_t music = loaded.sound;
  OnOptionsPage();
  Click(kMusicPlus);
  EXPECT_EQ(settings.music_volume, 80);
  EXPECT_EQ(sound_state().sounds[music].volume, loaded.volume * 80 / 100);

  Click(kBrightnessPlus);
  EXPECT_EQ(settings.brightness_level, 60);
  EXPECT_FLOAT_EQ(settings.brightness_color.red, 1.2f);
  EXPECT_FLOAT_EQ(settings.brightness_color.alpha, 1.0f);
  // The click sound plays with every click, even one that changes nothing.
  bool clicked = false;
  const int64_t click = resource_cache.LoadedSounds.Read("button_click").sound;
  for (const SoundVoice& v : sounds_playing()) clicked |= v.sound == click;
  EXPECT_TRUE(clicked);
}

TEST_F(PauseMenuTest, EveryWayOutClosesTheMenuAndWritesTheSettings) {
  struct Case {
    const char* name;
    bool options;
    Point at;
    int64_t exit_flag;
    int64_t fire_delay;
  } cases[] = {
      {"continue", false, kContinue, kExitNone, 20},
      {"load game", false, kLoadGame, kExitReleaseWait, 20},
      {"exit", false, kExit, kExitLeave, 0},
      {"back", true, kBack, kExitNone, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDemo("town.scn");
    settings.sound_volume = 30;
    OpenPauseMenu();
    if (c.options) OnOptionsPage();
    Update(kNowhere);
    Click(c.at);
    EXPECT_EQ(pause_menu.pause_menu_open, 0);
    EXPECT_EQ(exit_request.exit_flag, c.exit_flag);
    EXPECT_EQ(hero_values.fire_delay, c.fire_delay);
    EXPECT_EQ(frame_loop.mouse_left_button, c.fire_delay > 0 ? 0 : 1) << "the click does not fire";
    EXPECT_EQ(battle_panel.click_delay, 16);
    EXPECT_TRUE(LoggedLine("Settings saved."));
    EXPECT_EQ(Lines("data/config.cfg")[4], "sound_volume=30");
    if (c.exit_flag == kExitReleaseWait) {
      EXPECT_EQ(screen_effects.screen_fade_alpha, 255);
    }
  }
}

TEST_F(PauseMenuTest, EscapeClosesTheOptionsPageOnlyWhenTheFrameLeftItTheKey) {
  frame_loop.escape_released = 1;
  Update(kNowhere);
  EXPECT_EQ(pause_menu.pause_menu_open, 1) << "not in the frame it opened";
  Update(kNowhere);
  EXPECT_EQ(pause_menu.pause_menu_open, 1) << "not on the main page";
  OnOptionsPage();
  frame_loop.escape_released = 1;
  Update(kNowhere);
  EXPECT_EQ(pause_menu.pause_menu_open, 0);
}

}  // namespace
