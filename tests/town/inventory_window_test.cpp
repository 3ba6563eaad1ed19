// The inventory window: the rows of each tab with their slot pictures, the window's place, digits
// and rows at two screen sizes, the wheel, the tab and close boxes, and rows beyond the fixed slot
// numbers.
#include "town/inventory_window.h"

#include "model/data_model.h"
#include "model/hero_actions.h"
#include "model/inventory_window.h"
#include "model/item_slots.h"
#include "model/town_windows.h"
#include "platform/media/images.h"
#include "town/item_slots.h"
#include "window_fixture.h"

namespace {

constexpr uint32_t kYellow = 255 + 255 * 256, kRed = 255, kGreen = 255 * 256;

class InventoryWindowTest : public TownWindowTest {
 protected:
  void SetUp() override {
    TownWindowTest::SetUp();
    Catalogue("stone", 2.5f, "Stone", "resource", kIconImage);
    Catalogue("medkit", 40.0f, "Medkit", "goods");
    Catalogue("glue_1", 0.0f, "Glue", "quest");
    Catalogue("ore", 4.0f, "Iron ore", "resource");
    Add("stone", 10, "resource");
    Add("medkit", 2, "goods");
    Add("glue_1", 1, "quest");
    Add("ore", 3, "resource");
    Add("widget", 4, "");  // not in the catalogue
    town_values.credits = 1000;
    town_values.jeep_capacity = 100;
    town_windows.current_window = kTownWindowInventory;
  }
  static void Add(const std::string& item, int64_t count, const std::string& category) {
    Give(item, count);
    inventory.Inventory.Last()->category = category;
  }
  static Texts View() {
    Texts out;
    for (const InventoryEntry& row : Items(inventory_window.InventoryView))
      out.push_back(row.item + ":" + std::to_string(row.count) + "@" +
                    std::to_string(row.slot_sprite));
    return out;
  }
  static void Open(int64_t tab) {
    inventory_window.inventory_tab = tab;
    BuildInventoryList();
  }
  // One frame of the window.
  static std::vector<SpriteDraw> Frame(double x, double y, int64_t button = 0, int64_t wheel = 0) {
    return WindowFrame(UpdateInventoryWindow, x, y, button, wheel);
  }
};

TEST_F(InventoryWindowTest, EachTabShowsItsCategoryInInventoryOrderWithSlotsFrom404) {
  const struct {
    int64_t tab;
    Texts rows;
  } cases[] = {
      {0, {"stone:10@404", "medkit:2@405", "glue_1:1@406", "ore:3@407", "widget:4@408"}},
      {1, {"medkit:2@404"}},
      {2, {"stone:10@404", "ore:3@405"}},
      {3, {"glue_1:1@404"}},
      {4, {}},
  };
  for (const auto& c : cases) {
    Open(c.tab);
    EXPECT_EQ(View(), c.rows) << "tab " << c.tab;
  }
}

TEST_F(InventoryWindowTest, ASlotShowsNameCountCategoryAndPriceAndTheIconIn40By40) {
  draw_begin_image(kIconImage);
  draw_box(0, 0, 40, 40, PackColour(10, 200, 30));
  draw_end();
  DrawnInto(0);  // forget the texts so far
  Open(0);
  auto at = [](int x, int y, int r, int g, int b, const std::string& text) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(PackColour(r, g, b)) +
           "," + text;
  };
  draw_font(town_values.trade_font);
  const int stone = text_width("Stone"), stone_10 = text_width("Stone 10");
  EXPECT_EQ(TextsInto(404),
            (Texts{at(54, 6, 0, 180, 0, "Stone"), at(54 + stone, 6, 0, 140, 180, " 10"),
                   at(54 + stone_10, 6, 80, 150, 150, "  (resource)"),
                   at(62, 24, 180, 180, 0, "price per unit 2.5")}));
  // A shown name of two words shifts the fields: its second word stands as the count.
  const int iron = text_width("Iron"), iron_ore = text_width("Iron ore");
  EXPECT_EQ(TextsInto(407),
            (Texts{at(54, 6, 0, 180, 0, "Iron"), at(54 + iron, 6, 0, 140, 180, " ore"),
                   at(54 + iron_ore, 6, 80, 150, 150, "  3"),
                   at(62, 24, 180, 180, 0, "price per unit 4.0")}));
  // An item the catalogue does not know: no name, no category, price 0.
  const Texts widget = TextsInto(408);
  ASSERT_EQ(widget.size(), 4u);
  EXPECT_EQ(widget[1], at(54, 6, 0, 140, 180, " 4"));
  EXPECT_EQ(widget[3], at(62, 24, 180, 180, 0, "price per unit 0.0"));

  // The icon scaled into (6, 6, 40 x 40) of the 256 x 52 slot.
  const SpriteRecord* slot = sprite_find(404);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->pixels.width, 256);
  EXPECT_EQ(slot->pixels.height, 52);
  auto green = [&](int x, int y) { return slot->pixels.rgba[(y * 256 + x) * 4 + 1]; };
  EXPECT_EQ(green(6, 6), 200);
  EXPECT_EQ(green(45, 45), 200);
  EXPECT_NE(green(46, 46), 200);
  EXPECT_NE(green(5, 20), 200);
}

TEST_F(InventoryWindowTest, ThePlaceOfTheWindowItsDigitsAndRowsAtTwoScreenSizes) {
  Open(0);
  const struct {
    int64_t width, height, x, y;
  } sizes[] = {{1024, 768, 347, 201}, {1280, 1024, 416, 286}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    settings.screen_width = s.width;
    settings.screen_height = s.height;
    inventory_window.inventory_tab = 2;
    inventory_window.inventory_scroll = 1;
    const std::vector<SpriteDraw> draws = Frame(0, 0);
    const InterfaceAssetsState& a = interface_assets;
    ASSERT_EQ(DrawsOf(draws, a.sprite_dialog_win_inventory).size(), 1u);
    EXPECT_EQ(DrawsOf(draws, a.sprite_dialog_win_inventory)[0].x, s.x);
    EXPECT_EQ(DrawsOf(draws, a.sprite_dialog_win_inventory)[0].y, s.y);
    const SpriteDraw light = DrawsOf(draws, a.sprite_dialog_win_inventory_light).at(0);
    EXPECT_EQ(light.x, s.x + 42 * 2 + 66);
    EXPECT_EQ(light.y, s.y + 343);
    const auto number = [&](int64_t dx, uint32_t colour, int64_t value) {
      return std::to_string(s.x + dx) + "," + std::to_string(s.y + 5) + "," +
             std::to_string(colour) + ":" + std::to_string(value);
    };
    // Credits, the load of every row (20) and the capacity.
    EXPECT_EQ(Numbers(draws), (Texts{number(108, kYellow, 1000), number(190, kYellow, 20),
                                     number(220, kGreen, 100)}));
    // Rows from the scroll on, opaque, 58 pixels apart (the tab still shows all five rows: the
    // tab changed without a rebuild).
    for (int k = 0; k < 4; ++k) {
      const std::vector<SpriteDraw> row = DrawsOf(draws, 405 + k);
      ASSERT_EQ(row.size(), 1u) << k;
      EXPECT_EQ(row[0].x, s.x + 27);
      EXPECT_EQ(row[0].y, s.y + 38 + 58 * k);
      EXPECT_EQ(row[0].mode, SpriteDrawMode::kOpaque);
    }
    EXPECT_FALSE(Drew(draws, 404));
  }
}

TEST_F(InventoryWindowTest, ALoadOverTheCapacityIsRedAndOneEqualToItYellow) {
  Open(0);
  for (const auto& [capacity, colour] : {std::pair{20, kYellow}, std::pair{19, kRed}}) {
    town_values.jeep_capacity = capacity;
    const Texts numbers = Numbers(Frame(0, 0));
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1], "537,206," + std::to_string(colour) + ":20");
  }
}

TEST_F(InventoryWindowTest, TheWheelScrollsByItsWholeMovementWithinTheRows) {
  for (int i = 0; i < 2; ++i) Add("extra_" + std::to_string(i), 1, "goods");
  Open(0);  // 7 rows: the scroll goes up to 3
  const struct { int64_t wheel, scroll; } steps[] = {{-2, 2}, {-5, 3}, {1, 2}, {9, 0}, {-1, 1}};
  for (const auto& step : steps) {
    Frame(10, 10, 0, step.wheel);
    EXPECT_EQ(inventory_window.inventory_scroll, step.scroll) << step.wheel;
  }
  // With five rows it scrolls by one and then shows four rows and an empty place.
  for (int i = 0; i < 2; ++i) {
    inventory.Inventory.Last();
    inventory.Inventory.DeleteCurrent();
  }
  Open(0);
  Frame(10, 10, 0, -3);
  EXPECT_EQ(inventory_window.inventory_scroll, 1);
  const std::vector<SpriteDraw> draws = Frame(10, 10);
  EXPECT_FALSE(Drew(draws, 404));
  for (int k = 0; k < 4; ++k) EXPECT_EQ(DrawsOf(draws, 405 + k).at(0).y, 201 + 38 + 58 * k);
}

TEST_F(InventoryWindowTest, TabAndCloseBoxesAtTwoScreenSizes) {
  // Mouse offsets from the corner: the tab it chooses (-1 none), whether it closes.
  const struct {
    const char* what;
    int dx, dy;
    int64_t tab;
    bool closes;
  } cases[] = {
      {"tab 0, top left corner", 43, 342, 0, false},
      {"tab 0, bottom right corner", 79, 355, 0, false},
      {"between tabs 0 and 1", 83, 348, -1, false},
      {"tab 1", 87, 342, 1, false},
      {"tab 3, right edge", 43 + 132 + 36, 350, 3, false},
      {"right of tab 3", 43 + 132 + 37, 350, -1, false},
      {"above the tabs", 50, 341, -1, false},
      {"below the tabs", 50, 356, -1, false},
      {"close, corner", 0, 0, -1, true},
      {"close, far edge", 20, 20, -1, true},
      {"right of close", 21, 5, -1, false},
  };
  for (const auto& [width, height, x, y] :
       {std::tuple{1024, 768, 347, 201}, std::tuple{1280, 1024, 416, 286}}) {
    settings.screen_width = width;
    settings.screen_height = height;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
      town_windows.current_window = kTownWindowInventory;
      Open(2);
      hero_values.fire_delay = 0;
      Frame(x + c.dx, y + c.dy, 1);
      EXPECT_EQ(inventory_window.inventory_tab, c.tab == -1 ? 2 : c.tab);
      EXPECT_EQ(View().size(), c.tab == -1 ? 2u : c.tab == 0 ? 5u : 1u);
      EXPECT_EQ(town_windows.current_window, c.closes ? "" : kTownWindowInventory);
      EXPECT_EQ(hero_values.fire_delay, c.closes ? 24 : 0);
      // Without the button nothing happens.
      Open(2);
      town_windows.current_window = kTownWindowInventory;
      Frame(x + c.dx, y + c.dy, 0);
      EXPECT_EQ(inventory_window.inventory_tab, 2);
      EXPECT_EQ(town_windows.current_window, kTownWindowInventory);
    }
  }
}

TEST_F(InventoryWindowTest, RowsBeyondTheFixedSlotNumbersKeepOffTheSummaryPicture) {
  for (int i = 0; i < 50; ++i) Add("bulk_" + std::to_string(i), 1, "goods");
  Open(1);  // medkit and the 50 bulk rows
  const std::vector<InventoryEntry> rows = Items(inventory_window.InventoryView);
  ASSERT_EQ(rows.size(), 51u);
  for (size_t i = 0; i < 46; ++i) EXPECT_EQ(rows[i].slot_sprite, 404 + static_cast<int64_t>(i));
  std::vector<int64_t> extra;
  for (size_t i = 46; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].slot_sprite < 400 || rows[i].slot_sprite > 450) << rows[i].slot_sprite;
    extra.push_back(rows[i].slot_sprite);
  }
  // The summary picture keeps its size, and a rebuild takes the same numbers again.
  EXPECT_EQ(sprite_width(number_pools.trade_total_sprite), 258);
  Open(1);
  for (size_t i = 46; i < rows.size(); ++i)
    EXPECT_EQ(Items(inventory_window.InventoryView)[i].slot_sprite, extra[i - 46]);
  EXPECT_EQ(item_slots.ExtraSlotSprites.Size(), 5);
  // Each of them holds its own row's picture, and scrolling to the end draws them.
  inventory_window.inventory_scroll = 47;
  const std::vector<SpriteDraw> draws = Frame(0, 0);
  for (size_t i = 47; i < 51; ++i) EXPECT_TRUE(Drew(draws, rows[i].slot_sprite)) << i;
}

}  // namespace
