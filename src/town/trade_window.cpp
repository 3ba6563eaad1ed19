/*
 * The trade screen runs as two windows over the shared trade_partner state. UpdateTradeWindow
 * draws the hero's sellable goods and the trader's stock in two scrolled columns, and a ready
 * click on a hovered row records the item, direction, row index and available count, renders the
 * summary picture and switches to the accept window. UpdateTradeAcceptWindow reprices the pending
 * quantity each frame, lets the wheel and the minus and plus boxes move it between 1 and the
 * available count, and on confirm settles the trade, rebuilds both lists' slot pictures and
 * returns to the trading window.
 */
#include "town/trade_window.h"

#include <algorithm>

#include "actors/trader_stock.h"
#include "core/colour.h"
#include "core/data_file.h"
#include "core/number_pools.h"
#include "model/data_model.h"
#include "model/dialogue.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/town_windows.h"
#include "model/trade.h"
#include "model/traders.h"
#include "platform/draw2d.h"
#include "platform/screen.h"
#include "services/glyph_text.h"
#include "town/inventory.h"
#include "town/item_slots.h"
#include "town/window_frame.h"

namespace {

constexpr double kTradeCornerX = 19.5;
constexpr double kTradeCornerY = 29;
constexpr double kAcceptCornerX = 33.7;
constexpr double kAcceptCornerY = 44;
constexpr int64_t kColumnWidth = 286;
constexpr int64_t kColumnHeight = 307;
constexpr int64_t kShownRows = 5;
constexpr int64_t kRowHeight = 58;
constexpr int64_t kRowsTop = 36;
constexpr int64_t kClickDelay = 14;

// Quest items never show in the hero's column, and that column's row indices count only the items
// that pass this test.
bool IsForSale(const InventoryEntry& row) { return CatalogueItem(row.item).category != "quest"; }

// A trader never stocked offers nothing.
const List<InventoryEntry>& TraderGoods() {
  // Static, so the returned reference stays valid after the call when the trader has no stock
  // entry.
  static const List<InventoryEntry> none;
  const TraderStock* stock = traders.Traders.Find(trade_partner.trader_name);
  return stock ? stock->goods : none;
}

// The hero column's row count, which bounds both its drawing and its scroll limit.
int64_t SaleRowCount() {
  int64_t count = 0;
  List<InventoryEntry>& rows = inventory.Inventory;
  for (rows.Reset(); InventoryEntry* row = rows.Next();)
    if (IsForSale(*row)) ++count;
  return count;
}

// Row n (0-based) of the hero's sale list; nullptr past the last.
const InventoryEntry* SaleRow(int64_t n) {
  // n counts down only on sale rows, so quest rows use up no index: for n = 2 over sale, quest,
  // sale, sale it returns the fourth row. A negative n never reaches 0 and gives nullptr.
  for (const InventoryEntry& row : inventory.Inventory)
    if (IsForSale(row) && n-- == 0) return &row;
  return nullptr;
}

// Row n (0-based) of a list; nullptr past the last.
const InventoryEntry* RowAt(const List<InventoryEntry>& rows, int64_t n) {
  // A negative n never reaches 0 and gives nullptr.
  for (const InventoryEntry& row : rows)
    if (n-- == 0) return &row;
  return nullptr;
}

float UnitPrice(const std::string& item, float factor) {
  return CatalogueItem(item).price * factor;
}

// Only the direction "buy" takes the purchase factor; any other value, "sale" included, takes the
// sale factor.
float PendingUnitPrice() {
  const TradeState& t = trade_partner;
  return t.trade_direction == "buy" ? PurchaseUnitPrice(t.trade_item) : SaleUnitPrice(t.trade_item);
}

// The total is rounded once, not per unit: a unit price of 2.25 for 4 items gives 9, where rounded
// units would give 8.
int64_t Price(float unit_price, int64_t quantity) {
  return RoundHalfEven(static_cast<double>(unit_price) * static_cast<double>(quantity));
}

// The shown rows of a column, from its scroll.
template <class RowOf>
void DrawColumn(int64_t rows, int64_t scroll, int64_t x, int64_t y, RowOf row_of) {
  // At most kShownRows rows from the scroll; row i sits kRowsTop + kRowHeight * (i - scroll) below
  // y, so with scroll 2, row 3 is drawn at y + 94. A row whose lookup gives nullptr is skipped.
  for (int64_t i = scroll; i < scroll + kShownRows && i < rows; ++i)
    if (const InventoryEntry* row = row_of(i))
      DrawPictureOpaque(row->slot_sprite, x + 27, y + kRowsTop + kRowHeight * (i - scroll));
}

// The row of a column under the mouse, counted from the first shown row.
int64_t RowUnderMouse(int64_t y, int64_t scroll) {
  // Rounded to the nearest row, not floored: with y 100, scroll 1 and the mouse at 200, below is
  // 64, 64 / 58 + 1 is about 2.10, giving row 2. Far enough above the first row the result is
  // negative, which the callers reject.
  const double below = frame_loop.mouse_pos_y - static_cast<float>(y) - kRowsTop;
  return RoundHalfEven(below / kRowHeight + static_cast<double>(scroll));
}

// The quantity starts at the row's whole count. The caption's "Buy  " prefix is what
// DrawTradeTotalRow reads to pick the caption colour.
void ChooseRow(const InventoryEntry& row, const char* direction, int64_t position) {
  TradeState& t = trade_partner;
  // Only the first letter is tested: "buy" against "sale".
  const bool buy = direction[0] == 'b';
  town_windows.current_window = kTownWindowTradeAccept;
  t.trade_item = row.item;
  t.trade_available = row.count;
  t.trade_direction = direction;
  t.trade_row = position;
  const TradeItem& item = CatalogueItem(row.item);
  const std::string caption = std::string(buy ? "Buy  " : "Sale  ") + item.title + "  ( " +
                              std::to_string(t.trade_available) + " )";
  DrawTradeTotalRow(interface_assets.TradeItemIcons.Read(row.item), caption,
                    PricePerUnitText(PendingUnitPrice()));
  t.trade_quantity = t.trade_available;
}

void ChooseTradeRow(int64_t y) {
  TradeState& t = trade_partner;
  // trade_hover_list holds "hero" or the trader's name, so anything other than "hero" picks the
  // trader column.
  if (t.trade_hover_list == "hero") {
    const int64_t n = RowUnderMouse(y, t.trade_hero_scroll);
    if (n >= 0)
      if (const InventoryEntry* row = SaleRow(n)) ChooseRow(*row, "sale", n);
  } else {
    const int64_t n = RowUnderMouse(y, t.trade_trader_scroll);
    if (n >= 0)
      if (const InventoryEntry* row = RowAt(TraderGoods(), n)) ChooseRow(*row, "buy", n);
  }
  // Set even when no row lies under the mouse, so a click on empty space also waits out the delay.
  dialogue.click_delay = kClickDelay;
}

// A sale checks neither credits nor capacity; the earned sum is added and the total rounded once.
void SettleSale() {
  TradeState& t = trade_partner;
  ChangeInventoryItem(t.trade_item, -t.trade_quantity);
  const double earned =
      static_cast<double>(SaleUnitPrice(t.trade_item)) * static_cast<double>(t.trade_quantity);
  town_values.credits = RoundHalfEven(earned + static_cast<double>(town_values.credits));
}

// Takes from the row the player chose: a trader may hold the same item in several rows (new stock
// comes on top of the old), and the chosen row's count is what the quantity is bounded by.
void SettlePurchase() {
  const TradeState& t = trade_partner;
  const int64_t cost = Price(PurchaseUnitPrice(t.trade_item), t.trade_quantity);
  // Nothing changes when the credits fall short of the rounded cost.
  if (town_values.credits < cost) return;
  // Credits and inventory change only after the trader's row has given up the goods; a failed take
  // leaves both as they were.
  if (!TakeTraderGoods(t.trader_name, t.trade_row, t.trade_item, t.trade_quantity)) return;
  town_values.credits -= cost;
  ChangeInventoryItem(t.trade_item, t.trade_quantity);
}

}  // namespace

float SaleUnitPrice(const std::string& item) {
  return UnitPrice(item, trade_partner.trade_sell_factor);
}

float PurchaseUnitPrice(const std::string& item) {
  return UnitPrice(item, trade_partner.trade_buy_factor);
}

// The same position counter is handed to both numbering calls, the hero's goods first, then the
// trader's. Each slot picture is drawn with the unit price of its side.
void BuildTradeLists() {
  int64_t position = 0;
  NumberInventorySlots(position, IsForSale);
  NumberTraderGoodsSlots(trade_partner.trader_name, position, ItemSlotSprite);
  for (const InventoryEntry& row : inventory.Inventory)
    if (IsForSale(row)) DrawItemRowSlot(row, SaleUnitPrice(row.item));
  for (const InventoryEntry& row : TraderGoods()) DrawItemRowSlot(row, PurchaseUnitPrice(row.item));
}

void DrawTradeTotalRow(int64_t icon, const std::string& caption, const std::string& price_line) {
  // Unless the render target opens with 1, nothing is drawn and draw_end is not called.
  if (draw_begin_sprite(number_pools.trade_total_sprite) != 1) return;
  draw_box(0, 0, 258, 42, 0);
  draw_image_scaled(icon, 6, 6, 28, 28);
  draw_font(town_values.trade_font);
  // A caption starting with "Buy  " is drawn in blue, any other in green.
  const bool buy = caption.rfind("Buy  ", 0) == 0;
  draw_text(44, 5, caption, buy ? PackColour(0, 160, 200) : PackColour(0, 180, 0));
  draw_text(52, 21, price_line, PackColour(180, 180, 0));
  draw_end();
}

void UpdateTradeWindow() {
  TradeState& t = trade_partner;
  const TownValues& town = town_values;
  const InterfaceAssetsState& a = interface_assets;
  const int64_t x = WindowCornerX(kTradeCornerX);
  const int64_t y = WindowCornerY(kTradeCornerY);
  // The hero background's width; the trader column starts that far to the right.
  const int64_t half = sprite_width(a.sprite_dialog_win_trade);
  const int64_t load = UpdateCargoLoad();
  // Cleared each frame so a click off both columns chooses no row.
  t.trade_hover_list.clear();
  const int64_t hero_rows = SaleRowCount();
  const int64_t trader_rows = TraderGoods().Size();

  if (IsMouseIn(x, y, kColumnWidth, kColumnHeight)) {
    // The wheel delta is subtracted: a positive delta scrolls back.
    t.trade_hero_scroll -= frame_loop.mouse_wheel_delta;
    t.trade_hover_list = "hero";
  }
  // Clamped every frame, hovered or not, so a column that shrank after a trade pulls its scroll
  // back into range.
  t.trade_hero_scroll = std::clamp<int64_t>(t.trade_hero_scroll, 0, ColumnScrollLimit(hero_rows));
  if (IsMouseIn(x + half, y, kColumnWidth, kColumnHeight)) {
    t.trade_trader_scroll -= frame_loop.mouse_wheel_delta;
    // Tested after the hero column, so the trader column wins if both boxes hold the mouse.
    t.trade_hover_list = t.trader_name;
  }
  t.trade_trader_scroll =
      std::clamp<int64_t>(t.trade_trader_scroll, 0, ColumnScrollLimit(trader_rows));

  DrawPicture(a.sprite_dialog_win_trade, x, y);
  DrawPicture(a.sprite_dialog_win_trade_trader, x + half, y);
  DrawPicture(a.sprite_dialog_win_trade_close, x + 1, y + 1);
  DrawPicture(a.sprite_dialog_win_trade_txt_sale, x + 20, y + 4);
  DrawPicture(a.sprite_dialog_win_trade_txt_buy, x + half + 20, y + 4);
  DrawDigitSprites(town.credits, x + 108, y + 5, 255, kTownYellow);
  DrawDigitSprites(load, x + 190, y + 5, 255, kTownYellow);
  DrawDigitSprites(town.jeep_capacity, x + 220, y + 5, 255, kTownGreen);
  DrawColumn(hero_rows, t.trade_hero_scroll, x, y, SaleRow);
  DrawColumn(trader_rows, t.trade_trader_scroll, x + half, y,
             [](int64_t i) { return RowAt(TraderGoods(), i); });

  LowerClickDelay();
  // The 20 by 20 close box lies inside the hero column's box.
  if (IsClickReady() && IsMouseIn(x, y, 20, 20)) CloseTownWindow();
  // The window test stops a row choice after the close click above has cleared the window in the
  // same frame.
  if (IsClickReady() && !t.trade_hover_list.empty() &&
      town_windows.current_window == kTownWindowTrading)
    ChooseTradeRow(y);
}

void UpdateTradeAcceptWindow() {
  TradeState& t = trade_partner;
  const TownValues& town = town_values;
  const InterfaceAssetsState& a = interface_assets;
  const int64_t x = WindowCornerX(kAcceptCornerX);
  const int64_t y = WindowCornerY(kAcceptCornerY);
  const int64_t load = UpdateCargoLoad();
  const bool buy = t.trade_direction == "buy";
  // The cost is recomputed every frame from the current quantity.
  t.trade_cost = Price(PendingUnitPrice(), t.trade_quantity);

  DrawPicture(a.sprite_dialog_win_trade_yesno, x, y);
  DrawPicture(number_pools.trade_total_sprite, x + 20, y + 20);
  DrawPicture(a.sprite_dialog_win_ico_capacity, x + 240, y + 38);
  DrawPicture(a.sprite_dialog_win_ico_creds, x + 40, y + 96);
  // Centred on x + 159 at 8 pixels a digit.
  const std::string quantity = std::to_string(t.trade_quantity);
  // Centred on x + 159 at 8 pixels a digit: "12" is 16 wide and starts at x + 151.
  DrawGlyphText1(x + 159 - static_cast<int64_t>(8 * quantity.size()) / 2, y + 68, quantity, 255,
                 -1);
  // A purchase adds the quantity to the load, a sale takes it off; the load is shown red once it
  // exceeds the jeep's capacity.
  const int64_t load_after = buy ? load + t.trade_quantity : load - t.trade_quantity;
  DrawDigitSprites(load_after, x + 255, y + 38, 255,
                   load_after > town.jeep_capacity ? kTownRed : kTownGreen);
  DrawDigitSprites(town.jeep_capacity, x + 244, y + 53, 255, kTownYellow);
  DrawDigitSprites(t.trade_cost, x + 55, y + 96, 255,
                   buy && t.trade_cost > town.credits ? kTownRed : kTownGreen);
  DrawDigitSprites(town.credits, x + 44, y + 111, 255, kTownYellow);

  // The wheel adds its delta, held to at most the available count and then at least 1.
  t.trade_quantity = std::max<int64_t>(
      std::min(t.trade_quantity + frame_loop.mouse_wheel_delta, t.trade_available), 1);

  LowerClickDelay();
  // Every box waits for the shared click delay: back at (148, 108), minus at (84, 68), plus at
  // (197, 68), confirm at (227, 108).
  if (!IsClickReady()) return;
  if (IsMouseIn(x + 148, y + 108, 60, 16)) town_windows.current_window = kTownWindowTrading;
  if (IsMouseIn(x + 84, y + 68, 34, 16))
    t.trade_quantity = std::max<int64_t>(t.trade_quantity - 1, 1);
  if (IsMouseIn(x + 197, y + 68, 34, 16))
    t.trade_quantity = std::min(t.trade_quantity + 1, t.trade_available);
  // Whether or not the purchase went through, both lists are rebuilt and the trading window
  // returns.
  if (IsMouseIn(x + 227, y + 108, 60, 16)) {
    if (buy)
      SettlePurchase();
    else
      SettleSale();
    BuildTradeLists();
    town_windows.current_window = kTownWindowTrading;
  }
  // Set after any ready click in this window, inside a box or not.
  dialogue.click_delay = kClickDelay;
}
