// The enhancement screen (rows, prices, one purchase per visit, the station switched off) and the
// droid inventory panel (scrolling, items used up while it is open, fading out), with the demo
// location's properties and pictures on a 1024 x 768 screen.
#include "core/colour.h"
#include "model/active_objects.h"
#include "model/defs/enhancement_properties.h"
#include "model/defs/object_types.h"
#include "model/droid_inventory_panel.h"
#include "model/enhancement_list.h"
#include "model/enhancement_screen.h"
#include "model/enhancements.h"
#include "model/frame_loop.h"
#include "model/screen_effects.h"
#include "ui/droid_inventory_panel.h"
#include "ui/enhancement_screen.h"
#include "ui_fixture.h"

namespace {

// The 300 x 430 frame stands at (362, 169); row r (from 0) at 169 + 46 + 35 r.
constexpr int kX = 362, kY = 169;
// Colour of a row's value when the next level can be bought.
constexpr uint32_t kValueColour = PackColour(0, 160, 255);
// Grey used when the hero's artefacts fall short of the next level's price.
constexpr uint32_t kTooDear = PackColour(100, 100, 100);
constexpr uint32_t kComplete = PackColour(0, 70, 200);

// Each test starts on the demo location with station_1 switched on (state 1, life 10) and the
// enhancement screen open on it.
class EnhancementScreenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadDemo("dungeon.scn");
    ActiveObject& station = active_objects.ActiveObjects.FindOrAdd("station_1");
    station.state = 1;
    station.life = 10;
    EnhancementScreenState& fx = enhancement_screen;
    fx.enchant_station_name = "station_1";
    fx.enchant_menu_state = kEnchantOpen;
    fx.enhancement_window_open = 1;
  }
  // The pointer stays at kX + 100, inside the frame, so only mouse_y picks a row; screen_flip
  // makes this update's draws the last frame that the readers below inspect.
  static void Update(float mouse_y = 0, bool button = false) {
    frame_loop.mouse_pos_x = kX + 100;
    frame_loop.mouse_pos_y = mouse_y;
    frame_loop.mouse_left_button = button ? 1 : 0;
    UpdateEnhancementScreen();
    screen_flip();
  }
  // One pixel below the row's top, so row 0 is clicked at 216 and row 3 at 321.
  static float RowY(int row) { return static_cast<float>(kY + 47 + 35 * row); }
  // The value and the price drawn on a row, and the value's colour.
  static std::string Value(int row) { return Digits(kY + 46 + 35 * row + 12, kX + 200, kX + 239); }
  static std::string Price(int row) { return Digits(kY + 46 + 35 * row + 12, kX + 240, kX + 290); }
  // Joins, in the order DigitsAt gives them, the digits drawn on line y whose x lies within from
  // and to, both ends included; a row drawing nothing reads "".
  static std::string Digits(int y, int from, int to) {
    std::string out;
    for (const auto& [x, d] : DigitsAt(y))
      if (x >= from && x <= to) out += d;
    return out;
  }
  // Gives 0 when nothing is drawn at the value's place, which matches none of the three colours
  // above.
  static uint32_t ValueColour(int row) {
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.y == kY + 46 + 35 * row + 12 && d.x == kX + 200) return d.colour;
    return 0;
  }
};

TEST_F(EnhancementScreenTest, RowsShowTheNextLevelGreyWhenTooDearAndBlueWhenComplete) {
  // max_health: 20/2, 40/4, 60/7, 80/10, 100/14 (value/price by level).
  struct Case {
    const char* name;
    int64_t bought, artefacts;
    std::string value, price;
    uint32_t colour;
  } cases[] = {
      {"two of five bought", 2, 10, "60", "7", kValueColour},
      {"too dear", 2, 6, "60", "7", kTooDear},
      {"all bought", 5, 0, "100", "0", kComplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level counts the levels bought, so 2 makes the row offer the third level (60 for 7);
    // with all 5 bought it keeps the last value and shows price 0.
    enhancements.EnhancementLevels.FindOrAdd("max_health").level = c.bought;
    Hero().artefacts = c.artefacts;
    Update();
    EXPECT_EQ(Value(0), c.value);
    EXPECT_EQ(Price(0), c.price);
    EXPECT_EQ(ValueColour(0), c.colour);
  }
  // The property's icon, fetched through the sprite cache when the definitions were read.
  const int64_t icon = enhancement_properties.EnhancementProperties[1].sprite;
  ASSERT_GT(icon, 0);
  Update();
  EXPECT_EQ(DrawsOf(icon)[0].x, kX + 40);
  EXPECT_EQ(DrawsOf(icon)[0].y, kY + 46);
}

// With 10 artefacts, the first max_health level costs 2 and leaves 8, and the stored value becomes
// that level's 20.
TEST_F(EnhancementScreenTest, OnePurchasePerVisitThenTheScreenClosesAndTheStationGoesOff) {
  Hero().artefacts = 10;
  Update(RowY(0), true);
  EXPECT_EQ(Hero().artefacts, 8);
  const EnhancementLevel& bought = enhancements.EnhancementLevels.Read("max_health");
  EXPECT_EQ(bought.level, 1);
  EXPECT_FLOAT_EQ(bought.value, 20.0f);
  EXPECT_EQ(enhancement_screen.enchant_menu_state, kEnchantClosing);
  EXPECT_EQ(enhancement_screen.enhancement_click_cooldown, 30);
  // The selection frame marks the row bought.
  EXPECT_EQ(DrawsOf(interface_assets.sprite_gui_droid_enchance_sel_frame)[0].y, kY + 48);

  // The purchase counts as update 1, so the screen closes after 140 updates in all; the cap of 300
  // only ends the loop if it never closes.
  int updates = 1;
  while (enhancement_screen.enhancement_window_open == 1 && updates < 300) {
    Update(RowY(0), true);  // further clicks buy nothing: the screen is closing
    ++updates;
  }
  EXPECT_EQ(updates, 140);
  EXPECT_EQ(Hero().artefacts, 8);
  EXPECT_EQ(enhancements.EnhancementLevels.Read("max_health").level, 1);
  EXPECT_EQ(enhancement_screen.enchant_menu_state, kEnchantClosed);
  EXPECT_EQ(active_objects.ActiveObjects.Read("station_1").state, 0);
}

// One artefact is below the first price of 2, so the click buys nothing and the screen stays open.
TEST_F(EnhancementScreenTest, NothingIsSoldTooDearOrFromARowWithoutAProperty) {
  Hero().artefacts = 1;
  Update(RowY(0), true);
  EXPECT_EQ(Hero().artefacts, 1);
  EXPECT_EQ(enhancement_screen.enchant_menu_state, kEnchantOpen);

  // A file with one property, of no levels: the other rows show nothing and sell nothing.
  FixedArray<EnhancementProperty>& all = enhancement_properties.EnhancementProperties;
  // Clears every property from index 1 up; index 1 is then named but has no levels.
  for (int64_t i = 1; i < all.Size(); ++i) all[i] = EnhancementProperty{};
  all[1].name = "empty";
  Hero().artefacts = 100;
  // Row 0 has a property with nothing to sell, and rows 3 and 8 have none at all.
  for (int row : {0, 3, 8}) Update(RowY(row), true);
  EXPECT_EQ(Hero().artefacts, 100);
  EXPECT_EQ(Price(0), "0");
  EXPECT_EQ(ValueColour(0), kComplete);
  EXPECT_EQ(Price(3), "");
}

// Counting from 1, 12 properties with 9 rows shown keep the first row between 1 and 4; a negative
// delta moves down the list.
TEST_F(EnhancementScreenTest, TheWheelScrollsWithinTheRows) {
  frame_loop.mouse_wheel_delta = -5;
  Update();
  EXPECT_EQ(enhancement_list.enhancement_first_row, 4) << "12 properties, 9 rows";
  frame_loop.mouse_wheel_delta = 9;
  Update();
  EXPECT_EQ(enhancement_list.enhancement_first_row, 1);
}

// Each test carries item_1 to item_5, counts 1 to 5, listed as "thing 1" to "thing 5", with the
// panel open at (100, 100), fully opaque, 300 frames left and a count of 5 taken at opening.
class DroidInventoryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadDemo("dungeon.scn");
    for (int i = 1; i <= 5; ++i) {
      const std::string name = "item_" + std::to_string(i);
      object_types.ObjectTypes.FindOrAdd(name).inventory_name = "thing " + std::to_string(i);
      Hero().inventory.Append() = {name, i};
    }
    DroidInventoryPanelState& fx = droid_inventory_panel;
    fx.droid_inventory_open = 1;
    fx.droid_inventory_x = 100;
    fx.droid_inventory_y = 100;
    fx.droid_inventory_alpha = 255;
    fx.droid_inventory_time = 300;
    fx.droid_inventory_count = 5;
  }
  // The key is pressed and released before input_read, so this update sees it.
  static void Update(int key = 0) {
    if (key) {
      input_key_event(key, true);
      input_key_event(key, false);
    }
    input_read();
    UpdateDroidInventoryPanel();
    screen_flip();
  }
  // The names shown, line by line (85 pixels apart from 100 + 38 + 18).
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int line = 0; line < 5; ++line) {
      std::string name = TextAt(156 + 85 * line, 272, 400);
      if (!name.empty()) names.push_back(name);
    }
    return names;
  }
};

// Four lines show, so five items let the first shown item go from 1 only to 2; the third Down and
// the second Up are held at those ends.
TEST_F(DroidInventoryTest, ScrollingStopsWhereTheLastItemsShow) {
  Update();
  EXPECT_EQ(Names(), (std::vector<std::string>{"thing 1", "thing 2", "thing 3", "thing 4"}));
  for (int i = 0; i < 3; ++i) Update(208);  // Down
  EXPECT_EQ(droid_inventory_panel.droid_inventory_first, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"thing 2", "thing 3", "thing 4", "thing 5"}));
  Update(200);  // Up
  Update(200);
  EXPECT_EQ(droid_inventory_panel.droid_inventory_first, 1);
}

TEST_F(DroidInventoryTest, ItemsUsedUpWhileItIsOpenAreNotReadPastTheList) {
  Update(208);
  Update(208);
  // The quick slots use up three items; the count taken at opening still says five.
  List<CarriedItem>& items = Hero().inventory;
  // Two items stay, but the panel still starts at item 2 with a count of 5, so only one name may
  // be drawn.
  for (int i = 0; i < 3; ++i) {
    items.Last();
    items.DeleteCurrent();
  }
  Update();
  EXPECT_EQ(Names(), (std::vector<std::string>{"thing 2"}));
}

// With 30 frames left the panel closes on the 31st update, when its alpha has reached 0.
TEST_F(DroidInventoryTest, ItFadesOutAndClosesByItself) {
  droid_inventory_panel.droid_inventory_time = 30;
  int updates = 0;
  std::vector<int> alpha;
  while (droid_inventory_panel.droid_inventory_open == 1 && updates < 100) {
    Update();
    // Each update draws the panel picture with the alpha from before that update's fade step, so
    // the first drop shows at index 5.
    alpha.push_back(DrawsOf(interface_assets.sprite_gui_droid_inventory)[0].alpha);
    ++updates;
  }
  EXPECT_EQ(updates, 31);
  EXPECT_EQ(alpha[4], 255);
  EXPECT_EQ(alpha[5], 245) << "drawn before this frame's fade step";
  EXPECT_EQ(droid_inventory_panel.droid_inventory_alpha, 0);
}

}  // namespace
