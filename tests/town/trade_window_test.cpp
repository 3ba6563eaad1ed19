// The trade windows: both columns' slot pictures and prices, the windows' places and boxes at two
// screen sizes, the row under a click, the quantity, and what a sale and a purchase change.
#include "town/trade_window.h"

#include "model/data_model.h"
#include "model/glyph_text.h"
#include "model/hero_actions.h"
#include "model/town_windows.h"
#include "model/trade.h"
#include "model/traders.h"
#include "window_fixture.h"

namespace {

constexpr uint32_t kYellow = 255 + 255 * 256, kRed = 255, kGreen = 255 * 256;

class TradeWindowTest : public TownWindowTest {
 protected:
  void SetUp() override {
    TownWindowTest::SetUp();
    Catalogue("stone", 2.5f, "Stone", "resource", kIconImage);
    Catalogue("medkit", 10.0f, "Medkit", "goods");
    Catalogue("glue_1", 0.0f, "Glue", "quest");
    Catalogue("ore", 4.0f, "Ore", "resource");
    Catalogue("battery_1", 40.0f, "Battery", "goods");
    Give("stone", 10);
    Give("glue_1", 1);
    Give("medkit", 3);
    Stock("ore", 30);
    Stock("battery_1", 4);
    Stock("ore", 5);  // new stock on top of the old
    TradeState& t = trade_partner;
    t.trader_name = "Trader Sella";
    t.trade_sell_factor = 0.75f;
    t.trade_buy_factor = 1.25f;
    town_values.credits = 1000;
    town_values.jeep_capacity = 100;
    // The glyph of the quantity's digits, 8 pixels wide.
    for (int d = 0; d <= 9; ++d) {
      sprite_create(kGlyphSprite + d, 10, 14);
      glyph_text.GlyphFont1Sprites.FindOrAdd(std::to_string(d)) = {kGlyphSprite + d, 8};
    }
    BuildTradeLists();
    town_windows.current_window = kTownWindowTrading;
  }
  static constexpr int64_t kGlyphSprite = 720;

  static void Stock(const std::string& item, int64_t count) {
    InventoryEntry& row = traders.Traders.FindOrAdd("Trader Sella").goods.Append();
    row.item = item;
    row.count = count;
  }
  static Texts Goods() {
    Texts out;
    for (const InventoryEntry& row : Items(traders.Traders.FindOrAdd("Trader Sella").goods))
      out.push_back(row.item + ":" + std::to_string(row.count));
    return out;
  }
  // One frame of the open trade window (both kinds, as the dispatch serves them); the click delay
  // is spent unless kept.
  static std::vector<SpriteDraw> Frame(double x, double y, int64_t button = 0, int64_t wheel = 0,
                                       bool keep_delay = false) {
    return WindowFrame(
        [] {
          if (town_windows.current_window == kTownWindowTrading) UpdateTradeWindow();
          if (town_windows.current_window == kTownWindowTradeAccept) UpdateTradeAcceptWindow();
        },
        x, y, button, wheel, keep_delay);
  }
  // Corners at 1024 x 768.
  static constexpr int kX = 195, kY = 203, kAx = 337, kAy = 308;
  // The middle of row k of a column shown from its scroll (trader: the right half).
  static void ClickRow(int k, bool trader) {
    Frame(kX + (trader ? kTradeHalf : 0) + 100, kY + 36 + 58 * k + 20, 1);
  }
  static void Confirm() { Frame(kAx + 250, kAy + 115, 1); }
};

TEST_F(TradeWindowTest, TheHerosGoodsButNotQuestItemsThenTheTradersStockEachAtItsPrice) {
  auto slot_of = [](List<InventoryEntry>& rows) {
    Texts out;
    for (const InventoryEntry& row : Items(rows))
      out.push_back(row.item + "@" + std::to_string(row.slot_sprite));
    return out;
  };
  EXPECT_EQ(slot_of(inventory.Inventory), (Texts{"stone@404", "glue_1@0", "medkit@405"}));
  EXPECT_EQ(slot_of(traders.Traders.FindOrAdd("Trader Sella").goods),
            (Texts{"ore@406", "battery_1@407", "ore@408"}));
  DrawnInto(0);
  BuildTradeLists();
  const std::string colour = std::to_string(PackColour(180, 180, 0));
  // 2.5 x 0.75 = 1.875 for sale; 4 x 1.25 = 5 and 40 x 1.25 = 50 for purchase.
  const struct {
    int64_t slot;
    const char* price;
  } prices[] = {{404, "1.9"}, {405, "7.5"}, {406, "5.0"}, {407, "50.0"}};
  for (const auto& p : prices) {
    const Texts drawn = TextsInto(p.slot);
    ASSERT_EQ(drawn.size(), 4u) << p.slot;
    EXPECT_EQ(drawn[3], "62,24," + colour + ",price per unit " + p.price);
  }
}

TEST_F(TradeWindowTest, BothHalvesTheirDigitsAndRowsAtTwoScreenSizes) {
  const struct {
    int64_t width, height, x, y;
  } sizes[] = {{1024, 768, 195, 203}, {1280, 1024, 234, 290}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.width);
    settings.screen_width = s.width;
    settings.screen_height = s.height;
    if (s.width == 1024) {
      Stock("ore", 1);
      Stock("ore", 1);  // five rows: the column scrolls by one
      BuildTradeLists();
    }
    trade_partner.trade_trader_scroll = 1;
    const std::vector<SpriteDraw> draws = Frame(0, 0);
    const InterfaceAssetsState& a = interface_assets;
    auto at = [&](int64_t sprite) {
      const SpriteDraw d = DrawsOf(draws, sprite).at(0);
      return std::pair<int64_t, int64_t>(d.x - s.x, d.y - s.y);
    };
    using P = std::pair<int64_t, int64_t>;
    EXPECT_EQ(at(a.sprite_dialog_win_trade), P(0, 0));
    EXPECT_EQ(at(a.sprite_dialog_win_trade_trader), P(286, 0));
    EXPECT_EQ(at(a.sprite_dialog_win_trade_close), P(1, 1));
    EXPECT_EQ(at(a.sprite_dialog_win_trade_txt_sale), P(20, 4));
    EXPECT_EQ(at(a.sprite_dialog_win_trade_txt_buy), P(306, 4));
    auto number = [&](int64_t dx, uint32_t colour, int64_t value) {
      return std::to_string(s.x + dx) + "," + std::to_string(s.y + 5) + "," +
             std::to_string(colour) + ":" + std::to_string(value);
    };
    EXPECT_EQ(Numbers(draws), (Texts{number(108, kYellow, 1000), number(190, kYellow, 14),
                                     number(220, kGreen, 100)}));
    // The hero's rows from 0, the trader's from its scroll of 1, opaque.
    EXPECT_EQ(at(404), P(27, 36));
    EXPECT_EQ(at(405), P(27, 36 + 58));
    EXPECT_FALSE(Drew(draws, 406));
    EXPECT_EQ(at(407), P(286 + 27, 36));
    EXPECT_EQ(at(408), P(286 + 27, 36 + 58));
    EXPECT_EQ(DrawsOf(draws, 408).at(0).mode, SpriteDrawMode::kOpaque);
  }
}

TEST_F(TradeWindowTest, TheRowUnderAClickIsRoundedFromTheRowsTopAndTheScrollAtTwoScreenSizes) {
  for (int i = 0; i < 5; ++i) Stock("ore", 1);  // eight rows: the trader's column scrolls to 4
  BuildTradeLists();
  // Pixels below the window's top, the column's scroll and the row chosen (-1 none).
  const struct {
    int dy;
    int64_t scroll, row;
  } cases[] = {
      {36, 0, 0},      {36 + 28, 0, 0},      {36 + 29, 0, 0},  // half a row rounds to even
      {36 + 30, 0, 1}, {36 + 58 + 29, 0, 2},                   // from 29 pixels the next row
      {0, 0, -1},      {6, 0, -1},           {7, 0, 0},        // above the first row
      {0, 2, 1},       {10, 2, 2},                             // scrolled: the row above
      {306, 0, 5},     {290, 3, 7},          {307, 3, -1},     // the column's last rows
  };
  for (const auto& [width, height, x, y] :
       {std::tuple{1024, 768, 195, 203}, std::tuple{1280, 1024, 234, 290}}) {
    settings.screen_width = width;
    settings.screen_height = height;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.dy) + "/" + std::to_string(c.scroll) + " at " +
                   std::to_string(width));
      town_windows.current_window = kTownWindowTrading;
      trade_partner.trade_trader_scroll = c.scroll;
      trade_partner.trade_row = -1;
      Frame(x + kTradeHalf + 40, y + c.dy, 1);
      // The accept window, served in the same frame, lowers the delay once.
      EXPECT_EQ(dialogue.click_delay, c.row == -1 ? 14 : 13);
      EXPECT_EQ(town_windows.current_window,
                c.row == -1 ? kTownWindowTrading : kTownWindowTradeAccept);
      if (c.row >= 0) {
        EXPECT_EQ(trade_partner.trade_row, c.row);
        EXPECT_EQ(trade_partner.trade_direction, "buy");
      }
    }
    // The hero's column has two rows: below them nothing is chosen.
    town_windows.current_window = kTownWindowTrading;
    Frame(x + 40, y + 36 + 58 * 2 + 10, 1);
    EXPECT_EQ(town_windows.current_window, kTownWindowTrading);
    EXPECT_EQ(dialogue.click_delay, 14);
    // Outside both columns: no choice and no delay.
    Frame(x + 40, y + 308, 1);
    EXPECT_EQ(dialogue.click_delay, 0);
    // Where the columns meet the trader's wins.
    Frame(x + kTradeHalf, y + 36 + 10, 1);
    EXPECT_EQ(trade_partner.trade_direction, "buy");
    // The close box closes, and chooses nothing although it lies in the hero's column.
    town_windows.current_window = kTownWindowTrading;
    hero_values.fire_delay = 0;
    Frame(x + 20, y + 20, 1);
    EXPECT_EQ(town_windows.current_window, "");
    EXPECT_EQ(hero_values.fire_delay, 24);
  }
}

TEST_F(TradeWindowTest, TheWheelScrollsTheColumnUnderTheMouse) {
  for (int i = 0; i < 5; ++i) Stock("ore", 1);  // eight rows
  BuildTradeLists();
  Frame(kX + 300, kY + 100, 0, -10);
  EXPECT_EQ(trade_partner.trade_trader_scroll, 4);
  EXPECT_EQ(trade_partner.trade_hover_list, "Trader Sella");
  Frame(kX + 300, kY + 100, 0, 3);
  EXPECT_EQ(trade_partner.trade_trader_scroll, 1);
  Frame(kX + 10, kY + 100, 0, -3);  // the hero's two rows do not scroll
  EXPECT_EQ(trade_partner.trade_hero_scroll, 0);
  EXPECT_EQ(trade_partner.trade_trader_scroll, 1);
  EXPECT_EQ(trade_partner.trade_hover_list, "hero");
}

TEST_F(TradeWindowTest, SellingAtThreeQuartersRoundsHalvesToEvenOnTheCredits) {
  // 3 medkits at 10.0 x 0.75: 22.5, shown as 22; the credits take round(22.5 + credits).
  for (const auto& [credits, after] : {std::pair{1000, 1022}, std::pair{1001, 1024}}) {
    SCOPED_TRACE(credits);
    TearDown();
    SetUp();
    town_values.credits = credits;
    ClickRow(1, false);
    ASSERT_EQ(town_windows.current_window, kTownWindowTradeAccept);
    EXPECT_EQ(trade_partner.trade_quantity, 3);
    EXPECT_EQ(DrawnInto(number_pools.trade_total_sprite),
              (Texts{"44,5," + std::to_string(PackColour(0, 180, 0)) + ",Sale  Medkit  ( 3 )",
                     "52,21," + std::to_string(PackColour(180, 180, 0)) + ",price per unit 7.5"}));
    const std::vector<SpriteDraw> draws = Frame(0, 0);
    EXPECT_EQ(trade_partner.trade_cost, 22);
    auto number = [](int dx, int dy, uint32_t colour, int64_t value) {
      return std::to_string(kAx + dx) + "," + std::to_string(kAy + dy) + "," +
             std::to_string(colour) + ":" + std::to_string(value);
    };
    // Load after the sale 14 - 3, the capacity, the cost and the credits.
    EXPECT_EQ(Numbers(draws),
              (Texts{number(255, 38, kGreen, 11), number(244, 53, kYellow, 100),
                     number(55, 96, kGreen, 22), number(44, 111, kYellow, credits)}));
    // The quantity centred on 159 at 8 pixels a digit.
    EXPECT_EQ(DrawsOf(draws, kGlyphSprite + 3).at(0).x, kAx + 159 - 4);
    EXPECT_EQ(DrawsOf(draws, kGlyphSprite + 3).at(0).y, kAy + 68);
    Confirm();
    EXPECT_EQ(town_values.credits, after);
    EXPECT_EQ(town_windows.current_window, kTownWindowTrading);
    EXPECT_EQ(InventoryRows(), (Texts{"stone:10", "glue_1:1"}));
    EXPECT_EQ(Goods(), (Texts{"ore:30", "battery_1:4", "ore:5"}));
    EXPECT_EQ(Messages().back(), "Remove from inventory :|   -3 Medkit.");
    // The column is rebuilt: the trader's rows follow the one row left.
    EXPECT_EQ(traders.Traders.FindOrAdd("Trader Sella").goods.First()->slot_sprite, 405);
  }
}

TEST_F(TradeWindowTest, BuyingTheLastUnitsDeletesTheRowAndCreditsShortRefuseIt) {
  ClickRow(1, true);  // 4 batteries at 40 x 1.25
  ASSERT_EQ(trade_partner.trade_direction, "buy");
  EXPECT_EQ(DrawnInto(number_pools.trade_total_sprite).at(0),
            "44,5," + std::to_string(PackColour(0, 160, 200)) + ",Buy  Battery  ( 4 )");
  Confirm();
  EXPECT_EQ(town_values.credits, 800);
  EXPECT_EQ(Goods(), (Texts{"ore:30", "ore:5"}));
  EXPECT_EQ(InventoryRows(), (Texts{"stone:10", "glue_1:1", "medkit:3", "battery_1:4"}));
  EXPECT_EQ(Messages().back(), "Add to inventory :|   4 Battery.");

  // 30 ore at 5 = 150 with 100 credits: the cost shows red, and nothing changes hands.
  town_values.credits = 100;
  ClickRow(0, true);
  const std::vector<SpriteDraw> draws = Frame(0, 0);
  EXPECT_EQ(Numbers(draws).at(2), std::to_string(kAx + 55) + "," + std::to_string(kAy + 96) + "," +
                                      std::to_string(kRed) + ":150");
  // The load after the purchase: 18 + 30 is within the capacity.
  EXPECT_EQ(Numbers(draws).at(0), std::to_string(kAx + 255) + "," + std::to_string(kAy + 38) + "," +
                                      std::to_string(kGreen) + ":48");
  Confirm();
  EXPECT_EQ(town_windows.current_window, kTownWindowTrading);
  EXPECT_EQ(town_values.credits, 100);
  EXPECT_EQ(Goods(), (Texts{"ore:30", "ore:5"}));
}

TEST_F(TradeWindowTest, APurchaseTakesFromTheRowChosenNotTheFirstOfItsName) {
  ClickRow(2, true);  // the second ore row, 5 units
  EXPECT_EQ(trade_partner.trade_available, 5);
  Confirm();
  EXPECT_EQ(Goods(), (Texts{"ore:30", "battery_1:4"}));
  EXPECT_EQ(town_values.credits, 1000 - 25);
  EXPECT_EQ(InventoryRows().back(), "ore:5");
}

TEST_F(TradeWindowTest, TheQuantityStaysBetweenOneAndWhatTheSellerHolds) {
  ClickRow(1, true);  // 4 batteries
  const int64_t x = kAx, y = kAy;
  // Each step: the mouse offset from the accept window's corner, button, wheel, and the quantity.
  const struct {
    const char* what;
    int dx, dy;
    int64_t button, wheel, quantity;
  } steps[] = {
      {"the wheel down", 0, 0, 0, -10, 1},      {"minus at 1", 84, 68, 1, 0, 1},
      {"the wheel up", 0, 0, 0, 10, 4},         {"plus at 4", 231, 84, 1, 0, 4},
      {"minus's far corner", 118, 84, 1, 0, 3}, {"plus's near corner", 197, 68, 1, 0, 4},
      {"left of minus", 83, 70, 1, 0, 4},       {"between the boxes", 150, 70, 1, 0, 4},
      {"minus again", 100, 75, 1, 0, 3},        {"wheel by one", 0, 0, 0, -1, 2},
  };
  for (const auto& s : steps) {
    Frame(x + s.dx, y + s.dy, s.button, s.wheel);
    EXPECT_EQ(trade_partner.trade_quantity, s.quantity) << s.what;
  }
  // Back: nothing changes hands.
  Frame(x + 148, y + 108, 1);
  EXPECT_EQ(town_windows.current_window, kTownWindowTrading);
  EXPECT_EQ(town_values.credits, 1000);
  EXPECT_EQ(Goods(), (Texts{"ore:30", "battery_1:4", "ore:5"}));
}

TEST_F(TradeWindowTest, TheAcceptWindowsBoxesAtTwoScreenSizes) {
  const struct {
    const char* what;
    int dx, dy;
    const char* window;
    int64_t quantity;
    int64_t credits;
  } cases[] = {
      {"back", 148, 108, kTownWindowTrading, 4, 1000},
      {"back far corner", 208, 124, kTownWindowTrading, 4, 1000},
      {"below back", 150, 125, kTownWindowTradeAccept, 4, 1000},
      {"minus", 84, 68, kTownWindowTradeAccept, 3, 1000},
      {"plus", 231, 84, kTownWindowTradeAccept, 4, 1000},
      {"confirm", 227, 108, kTownWindowTrading, 4, 800},
      {"confirm far corner", 287, 124, kTownWindowTrading, 4, 800},
      {"right of confirm", 288, 110, kTownWindowTradeAccept, 4, 1000},
  };
  // Screen size, the accept window's corner and the trade window's.
  for (const auto& [width, height, x, y, tx, ty] :
       {std::tuple{1024, 768, 337, 308, 195, 203}, std::tuple{1280, 1024, 404, 440, 234, 290}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
      TearDown();
      SetUp();
      settings.screen_width = width;
      settings.screen_height = height;
      Frame(tx + kTradeHalf + 100, ty + 36 + 58 + 20, 1);  // the batteries
      ASSERT_EQ(town_windows.current_window, kTownWindowTradeAccept);
      std::vector<SpriteDraw> draws = Frame(x + c.dx, y + c.dy, 1);
      EXPECT_EQ(town_windows.current_window, c.window);
      EXPECT_EQ(trade_partner.trade_quantity, c.quantity);
      EXPECT_EQ(town_values.credits, c.credits);
      EXPECT_EQ(dialogue.click_delay, 14);
      const SpriteDraw back = DrawsOf(draws, interface_assets.sprite_dialog_win_trade_yesno).at(0);
      EXPECT_EQ(std::pair(back.x, back.y), std::pair(int(x), int(y)));
    }
  }
}

TEST_F(TradeWindowTest, BothColumnsTogetherBeyondTheFixedSlotNumbersKeepOffTheSummaryPicture) {
  for (int i = 0; i < 30; ++i) Give("hero_" + std::to_string(i), 1);
  for (int i = 0; i < 20; ++i) Stock("stock_" + std::to_string(i), 1);
  BuildTradeLists();  // 32 rows of the hero's and 23 of the trader's
  std::vector<int64_t> numbers;
  for (const InventoryEntry& row : Items(inventory.Inventory))
    if (row.item != "glue_1") numbers.push_back(row.slot_sprite);
  for (const InventoryEntry& row : Items(traders.Traders.FindOrAdd("Trader Sella").goods))
    numbers.push_back(row.slot_sprite);
  ASSERT_EQ(numbers.size(), 55u);
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i < 46)
      EXPECT_EQ(numbers[i], 404 + static_cast<int64_t>(i));
    else
      EXPECT_TRUE(numbers[i] < 400 || numbers[i] > 450) << numbers[i];
  }
  // The summary picture of a chosen row stays itself.
  ClickRow(0, true);
  EXPECT_EQ(sprite_width(number_pools.trade_total_sprite), 258);
  EXPECT_EQ(TextsInto(number_pools.trade_total_sprite).size(), 2u);
}

}  // namespace
