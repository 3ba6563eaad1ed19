// The jeep panel: the three bars clipped to their values, the overload picture and the warning,
// the panel's place and its close box at two screen sizes.
#include "town/jeep_panel.h"

#include "model/data_model.h"
#include "model/hero_actions.h"
#include "model/town_windows.h"
#include "window_fixture.h"

namespace {

// Each test starts with the jeep window as the current town window, and every frame is run through
// UpdateJeepInfoWindow.
class JeepPanelTest : public TownWindowTest {
 protected:
  void SetUp() override {
    TownWindowTest::SetUp();
    town_windows.current_window = kTownWindowJeepInfo;
  }
  // Runs one frame with the mouse at x, y and the given button state (0 for none) and returns the
  // sprites drawn in it.
  static std::vector<SpriteDraw> Frame(double x = 0, double y = 0, int64_t button = 0) {
    return WindowFrame(UpdateJeepInfoWindow, x, y, button);
  }
  // A bar as "x,y:width", or "" when it is not drawn; relative to the corner.
  static std::string Bar(const std::vector<SpriteDraw>& draws, int64_t sprite, int x, int y) {
    // Every bar is one sprite drawn once, clipped from its top-left corner to 5 pixels high and
    // fully opaque, so only the clip width differs and it carries the value in pixels: condition
    // 75 with the corner at 337,308 comes out as "85,35:75".
    const std::vector<SpriteDraw> bar = DrawsOf(draws, sprite);
    if (bar.empty()) return "";
    EXPECT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].clip.x, 0);
    EXPECT_EQ(bar[0].clip.y, 0);
    EXPECT_EQ(bar[0].clip.height, 5);
    EXPECT_EQ(bar[0].alpha, 255);
    return std::to_string(bar[0].x - x) + "," + std::to_string(bar[0].y - y) + ":" +
           std::to_string(bar[0].clip.width);
  }
};

TEST_F(JeepPanelTest, BarsFollowTheValuesAndTheWarningTheCriticalOnes) {
  const InterfaceAssetsState& a = interface_assets;
  // The warning shows when condition or battery is under 5 or the cargo is over capacity. The
  // cargo bar is load times 100 over capacity: 150 of 250 gives 60, 40 of 50 gives 80, and 1 of
  // 300 gives no bar, as does a zero value. Over capacity, or with capacity 0, the over bar
  // replaces the cargo bar at width 100.
  const struct {
    const char* what;
    int64_t condition, battery, load, capacity;
    std::string condition_bar, battery_bar, cargo_bar, over_bar;
    bool warning;
  } cases[] = {
      {"start values", 75, 50, 52, 100, "85,35:75", "85,57:50", "85,78:52", "", false},
      {"condition 0", 0, 50, 52, 100, "", "85,57:50", "85,78:52", "", true},
      {"everything full", 100, 100, 100, 100, "85,35:100", "85,57:100", "85,78:100", "", false},
      {"battery 4", 75, 4, 10, 100, "85,35:75", "85,57:4", "85,78:10", "", true},
      {"battery 5", 75, 5, 10, 100, "85,35:75", "85,57:5", "85,78:10", "", false},
      {"condition 4", 4, 50, 10, 100, "85,35:4", "85,57:50", "85,78:10", "", true},
      {"overload", 75, 50, 150, 100, "85,35:75", "85,57:50", "", "85,78:100", true},
      {"no cargo", 75, 50, 0, 100, "85,35:75", "85,57:50", "", "", false},
      {"a third of a percent", 75, 50, 1, 300, "85,35:75", "85,57:50", "", "", false},
      {"in whole hundreds", 75, 50, 150, 200, "85,35:75", "85,57:50", "85,78:75", "", false},
      {"the true percentage", 75, 50, 150, 250, "85,35:75", "85,57:50", "85,78:60", "", false},
      {"a capacity under 100", 75, 50, 40, 50, "85,35:75", "85,57:50", "85,78:80", "", false},
      {"no capacity", 75, 50, 5, 0, "85,35:75", "85,57:50", "", "85,78:100", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The inventory is emptied so the ore given is the whole load; no row is added for a load of
    // 0.
    inventory.Inventory.Clear();
    if (c.load > 0) Give("ore", c.load);
    town_values.jeep_condition = c.condition;
    town_values.jeep_battery = c.battery;
    town_values.jeep_capacity = c.capacity;
    const std::vector<SpriteDraw> draws = Frame();
    // The panel's corner, the same one the close-box test finds on a 1024 by 768 screen.
    const int x = 337, y = 308;
    EXPECT_EQ(Bar(draws, a.sprite_jeep_condition, x, y), c.condition_bar);
    EXPECT_EQ(Bar(draws, a.sprite_jeep_energy, x, y), c.battery_bar);
    EXPECT_EQ(Bar(draws, a.sprite_jeep_capacity, x, y), c.cargo_bar);
    EXPECT_EQ(Bar(draws, a.sprite_jeep_capacity_over, x, y), c.over_bar);
    const std::vector<SpriteDraw> warning = DrawsOf(draws, a.sprite_jeep_txt_warning);
    EXPECT_EQ(warning.size(), c.warning ? 1u : 0u);
    if (c.warning) {
      EXPECT_EQ(std::pair(warning[0].x, warning[0].y), std::pair(x + 42, y + 94));
    }
    // After the frame, cargo_load holds the ore given.
    EXPECT_EQ(inventory.cargo_load, c.load);
    // The panel always shows the number 1.
    EXPECT_EQ(Numbers(draws), Texts{"437,417," + std::to_string(PackColour(0, 150, 250)) + ":1"});
  }
}

TEST_F(JeepPanelTest, ThePanelsPlaceAndItsCloseBoxAtTwoScreenSizes) {
  // Click points are relative to the panel's corner: the close box covers 227 to 287 across and
  // 108 to 124 down, ends included, so 226 and 125 fall just outside it.
  const struct {
    const char* what;
    int dx, dy;
    bool closes;
  } cases[] = {
      {"close, near corner", 227, 108, true}, {"close, far corner", 287, 124, true},
      {"left of close", 226, 110, false},     {"below close", 250, 125, false},
      {"the window's corner", 0, 0, false},
  };
  for (const auto& [width, height, x, y] :
       {std::tuple{1024, 768, 337, 308}, std::tuple{1280, 1024, 404, 440}}) {
    settings.screen_width = width;
    settings.screen_height = height;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
      town_windows.current_window = kTownWindowJeepInfo;
      // A close sets fire_delay to 24; clearing it first shows that the value came from this
      // frame.
      hero_values.fire_delay = 0;
      const std::vector<SpriteDraw> draws = Frame(x + c.dx, y + c.dy, 1);
      const SpriteDraw back = DrawsOf(draws, interface_assets.sprite_jeep_info_win).at(0);
      EXPECT_EQ(std::pair(back.x, back.y), std::pair(int(x), int(y)));
      EXPECT_EQ(town_windows.current_window, c.closes ? "" : kTownWindowJeepInfo);
      EXPECT_EQ(hero_values.fire_delay, c.closes ? 24 : 0);
      // Without the button the box does nothing.
      town_windows.current_window = kTownWindowJeepInfo;
      Frame(x + c.dx, y + c.dy, 0);
      EXPECT_EQ(town_windows.current_window, kTownWindowJeepInfo);
    }
  }
}

}  // namespace
