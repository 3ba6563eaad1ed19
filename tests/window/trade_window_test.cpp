// The trade window in a real window: the demo trader's stock beside the hero's goods, both
// columns of slot rows over the demo window pictures, read back from a screenshot.
#include "core/number_pools.h"
#include "model/defs/trade_items.h"
#include "model/frame_loop.h"
#include "model/game_start.h"
#include "model/glyph_text.h"
#include "model/interface_assets.h"
#include "model/inventory.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "model/traders.h"
#include "town/talk.h"
#include "town/window_dispatch.h"
#include "town_window_render.h"

namespace {

// The trade window's corner on this screen, and the width of its halves.
constexpr int kX = 195, kY = 203, kHalf = 286;

class TradeWindowRenderTest : public TownWindowRenderTest {
 protected:
  void SetUp() override {
    TownWindowRenderTest::SetUp();
    if (IsSkipped()) return;
    InterfaceAssetsState& a = interface_assets;
    int64_t next = 50;
    for (const auto& [file, handle] : std::initializer_list<std::pair<const char*, int64_t*>>{
             {"town/dialog_win_trade.png", &a.sprite_dialog_win_trade},
             {"town/dialog_win_trade_trader.png", &a.sprite_dialog_win_trade_trader},
             {"town/dialog_win_trade_close.png", &a.sprite_dialog_win_trade_close},
             {"town/dialog_win_trade_txt_sale.png", &a.sprite_dialog_win_trade_txt_sale},
             {"town/dialog_win_trade_txt_buy.png", &a.sprite_dialog_win_trade_txt_buy},
             {"town/dialog_win_trade_yesno.png", &a.sprite_dialog_win_trade_yesno},
             {"mouse_1.png", &a.sprite_mouse_1}}) {
      *handle = next++;
      LoadSprite(*handle, file);
    }
    for (int d = 0; d <= 9; ++d) {
      const std::string digit = std::to_string(d);
      LoadSprite(next, "digit_" + digit + ".png");
      glyph_text.DigitSprites.FindOrAdd(digit) = next++;
    }
    a.trade_slot_image = 60;
    ASSERT_EQ(image_load(a.trade_slot_image, kSprites + "town/dialog_win_trade_panel.png"), 1);
    ASSERT_EQ(image_load(61, kSprites + "town/ico_res_stone.png"), 1);
    interface_assets.TradeItemIcons.FindOrAdd("stone") = 61;
    sprite_create(number_pools.trade_total_sprite, 258, 42);
    game_start.player_group = "vosker";
    town_values.credits = 1000;
    town_values.jeep_capacity = 100;
    for (const auto& [item, count] : {std::pair{"stone", 10}, std::pair{"wood", 12}}) {
      InventoryEntry& row = inventory.Inventory.Append();
      row.item = item;
      row.count = count;
    }
    for (const auto& [item, count] : {std::pair{"battery_1", 4}, std::pair{"ore", 30}}) {
      InventoryEntry& row = traders.Traders.FindOrAdd("Trader Sella").goods.Append();
      row.item = item;
      row.count = count;
    }
    townspeople.Npcs.FindOrAdd("Trader Sella").entity = 7;
  }
};

TEST_F(TradeWindowRenderTest, BothColumnsShowTheirRowsWithNamesPricesAndIcons) {
  ASSERT_EQ(StartDialog(7), 1);
  ASSERT_EQ(town_windows.current_window, kTownWindowTrading);
  UpdateWindowDispatch();
  screen_flip();
  const PixelTarget shot = Screenshot(kWidth, kHeight);
  if (const char* keep = std::getenv("KESTROV_KEEP_SCREENSHOT")) image_save_bmp(1000, keep);

  // Each column: two rows of 256 x 52 from (27, 36), 58 apart: the names in green, the prices in
  // yellow, on the slot background.
  for (const int column : {0, kHalf}) {
    SCOPED_TRACE(column == 0 ? "the hero's column" : "the trader's column");
    for (int row = 0; row < 2; ++row) {
      const int x = kX + column + 27, y = kY + 36 + 58 * row;
      EXPECT_GT(CountNear(shot, x + 54, y + 6, 100, 14, {0, 180, 0}, 40), 20) << row;
      EXPECT_GT(CountNear(shot, x + 62, y + 24, 120, 14, {180, 180, 0}, 40), 40) << row;
      EXPECT_GT(CountNear(shot, x + 150, y + 40, 100, 10, {20, 34, 44}, 40), 500) << row;
    }
    // No third row.
    EXPECT_EQ(CountNear(shot, kX + column + 27 + 54, kY + 36 + 116 + 6, 100, 14, {0, 180, 0}, 40),
              0);
  }
  // The stone's icon, grey, in the hero's first row's 40 x 40 well.
  EXPECT_GT(CountNear(shot, kX + 27 + 10, kY + 36 + 10, 32, 32, {130, 130, 130}, 40), 300);
  // The credits in yellow digits beside the captions.
  EXPECT_GT(CountNear(shot, kX + 108, kY + 5, 28, 9, {255, 255, 0}, 40), 20);
  EXPECT_GT(CountNear(shot, kX + 20, kY + 4, 60, 18, {240, 140, 30}, 40), 20);         // "SELL"
  EXPECT_GT(CountNear(shot, kX + kHalf + 20, kY + 4, 60, 18, {70, 200, 90}, 40), 20);  // "BUY"
}

TEST_F(TradeWindowRenderTest, AChosenRowShowsInTheAcceptWindowsSummary) {
  ASSERT_EQ(StartDialog(7), 1);
  // A click on the trader's first row: the accept window is served in the same frame.
  frame_loop.mouse_pos_x = kX + kHalf + 100;
  frame_loop.mouse_pos_y = kY + 36 + 20;
  frame_loop.mouse_left_button = 1;
  UpdateWindowDispatch();
  ASSERT_EQ(town_windows.current_window, kTownWindowTradeAccept);
  screen_flip();
  const PixelTarget shot = Screenshot(kWidth, kHeight);
  if (const char* keep = std::getenv("KESTROV_KEEP_ACCEPT_SCREENSHOT")) image_save_bmp(1000, keep);
  // The summary row at (20, 20) of the window at (337, 308): "Buy  Battery  ( 4 )" in blue-green,
  // its price in yellow; the window's own buttons beneath.
  EXPECT_GT(CountNear(shot, 337 + 20 + 44, 308 + 20 + 5, 150, 14, {0, 160, 200}, 40), 30);
  EXPECT_GT(CountNear(shot, 337 + 20 + 52, 308 + 20 + 21, 150, 14, {180, 180, 0}, 40), 30);
  EXPECT_GT(CountNear(shot, 337 + 227, 308 + 108, 60, 16, {70, 200, 90}, 40), 20);  // "DEAL"
}

}  // namespace
