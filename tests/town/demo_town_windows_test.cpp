// The demo town's windows in scripted runs of the frame loop: the demo location started as the
// program starts it, then keys, mouse moves, clicks and the wheel fed in frame by frame, one test
// a window: the inventory with its tabs, a purchase and a sale with the trader, the elder's quest
// in the diary, and the jeep panel with the start values.
#include <filesystem>

#include "battle/battle_grid.h"
#include "core/number_pools.h"
#include "defs/definitions.h"
#include "defs/engine_config.h"
#include "defs/settings.h"
#include "game/frame_loop.h"
#include "game/game_start.h"
#include "game/startup.h"
#include "model/data_model.h"
#include "model/defs/quest_data.h"
#include "model/defs/trade_items.h"
#include "model/diary.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/inventory.h"
#include "model/inventory_window.h"
#include "model/quests.h"
#include "model/town_windows.h"
#include "model/townspeople.h"
#include "model/trade.h"
#include "model/traders.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/media/drawing.h"
#include "platform/media/sprites.h"
#include "platform/system.h"
#include "scene/scene_file.h"
#include "services/interface_assets.h"
#include "support/demo_start.h"
#include "support/game_test.h"
#include "town/talk.h"

namespace {

constexpr int kF1 = 0x3B, kF2 = 0x3C, kF3 = 0x3D, kKey1 = 0x02;

struct Point {
  int x, y;
};
// A box of a window's picture, from the window's corner.
struct Box {
  int x, y, width, height;
};

// The windows' corners on the demo's 1024 x 768 screen: the screen's whole hundreds times the
// window's factors, rounded.
constexpr Point kInventory = {347, 201};    // 34.66, 28.65
constexpr Point kTrade = {195, 203};        // 19.5, 29
constexpr Point kTradeAccept = {337, 308};  // 33.7, 44
constexpr Point kDiary = {259, 201};        // 25.88, 28.65: the dialogue window's
constexpr Point kJeepPanel = {337, 308};    // 33.7, 44

// The buttons, as the demo's pictures lay them out.
constexpr Box kCloseCorner = {0, 0, 20, 20};  // of the trade window and the diary
constexpr Box kAcceptMinus = {84, 68, 34, 16};
constexpr Box kAcceptConfirm = {227, 108, 60, 16};
constexpr Box kJeepClose = {227, 108, 60, 16};
constexpr Box InventoryTab(int tab) { return {43 + 44 * tab, 342, 36, 13}; }
constexpr Box DiaryTab(int tab) { return {24 + 44 * tab, 24, 36, 13}; }
// The hero's column is the trade picture's width, 286; the trader's column follows it.
constexpr int kTradeColumn = 286;
// Row k of a trade column: its 256 x 52 slot, the rows 58 apart below the title bar.
constexpr Box TradeRow(int k, bool trader) {
  return {(trader ? kTradeColumn : 0) + 27, 36 + 58 * k, 256, 52};
}

// The middle of a box of the window on the screen.
constexpr Point At(Point window, Box box) {
  return {window.x + box.x + box.width / 2, window.y + box.y + box.height / 2};
}

const std::vector<std::string> kStartGoods = {
    "stone:10",    "wood:12",  "metall:6", "mineral:4",     "antibiotic:5",
    "el_repair:2", "brendi:1", "ananas:1", "lock_picks:10", "glue_1:1"};

class DemoTownWindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartHeadless();
    // The start-up's steps that the town needs, in its order.
    ASSERT_TRUE(StartDemoLocation(dir_.path(), "town.scn"));
    ASSERT_EQ(world_values.scene_type, kSceneTown);
    ASSERT_EQ(settings.screen_width, 1024);
    // The townspeople the scene places are found by their entities.
    for (const char* name : {"Trader Sella", "Elder Ruun"}) {
      Npc& person = townspeople.Npcs.FindOrAdd(name);
      if (person.entity == 0) person.entity = next_entity_++;
    }
    // The trader's stock as the scene stocks it, made known here.
    List<InventoryEntry>& goods = traders.Traders.FindOrAdd("Trader Sella").goods;
    goods.Clear();
    for (const auto& [item, count] :
         {std::pair{"battery_1", 4}, std::pair{"food_ration", 20}, std::pair{"ore", 30}}) {
      InventoryEntry& row = goods.Append();
      row.item = item;
      row.category = trade_items.TradeItems.Read(item).category;
      row.count = count;
    }
    Run(3);
  }

  // Passes of the frame loop.
  static void Run(int passes) {
    for (int i = 0; i < passes; ++i) RunFramePass();
  }
  // A key pressed and let go before the next pass.
  static void Tap(int key) {
    input_key_event(key, true);
    input_key_event(key, false);
    Run(1);
  }
  // A click of the left button at a screen point, held for one pass; then the window's click
  // delay is waited out.
  static void Click(Point p) {
    input_mouse_at_event(p.x, p.y);
    input_mouse_button_event(1, true);
    Run(1);
    input_mouse_button_event(1, false);
    Run(15);
  }
  static void Wheel(int steps) {
    input_wheel_event(steps);
    Run(1);
  }
  static std::vector<std::string> Rows(List<InventoryEntry>& rows) {
    std::vector<std::string> out;
    for (rows.Reset(); InventoryEntry* row = rows.Next();)
      out.push_back(row->item + ":" + std::to_string(row->count));
    return out;
  }
  // The draws the last pass presented of a sprite.
  static std::vector<SpriteDraw> Presented(int64_t sprite) {
    std::vector<SpriteDraw> out;
    for (const SpriteDraw& d : screen_state().last_frame)
      if (d.sprite == sprite) out.push_back(d);
    return out;
  }

  int64_t next_entity_ = 990001;
};

TEST_F(DemoTownWindowsTest, TheInventoryShowsTheRowsOfACategoryOnItsTab) {
  ASSERT_EQ(Rows(inventory.Inventory), kStartGoods);
  Tap(kF2);
  ASSERT_EQ(town_windows.current_window, "inventory");
  EXPECT_EQ(Rows(inventory_window.InventoryView), kStartGoods);
  const std::pair<int, std::vector<std::string>> tabs[] = {
      {1, {"antibiotic:5", "el_repair:2", "brendi:1", "ananas:1", "lock_picks:10"}},
      {2, {"stone:10", "wood:12", "metall:6", "mineral:4"}},
      {3, {"glue_1:1"}},
      {0, kStartGoods}};
  for (const auto& [tab, rows] : tabs) {
    Click(At(kInventory, InventoryTab(tab)));
    EXPECT_EQ(inventory_window.inventory_tab, tab);
    EXPECT_EQ(Rows(inventory_window.InventoryView), rows) << tab;
  }
  EXPECT_EQ(inventory.cargo_load, 52);
  Tap(kF2);
  EXPECT_EQ(town_windows.current_window, "");
}

TEST_F(DemoTownWindowsTest, TheTraderSellsAndBuysAtTheFactorsOfAGoodRelation) {
  // A good relation: goods sell at 0.9 and buy at 1.1 of the catalogue price.
  ASSERT_EQ(StartDialog(townspeople.Npcs.Read("Trader Sella").entity), 1);
  ASSERT_EQ(town_windows.current_window, "trading");
  EXPECT_EQ(trade_partner.trade_sell_factor, 0.9f);
  EXPECT_EQ(trade_partner.trade_buy_factor, 1.1f);
  Run(1);
  // The trader's first row: four batteries at 44 each; the wheel brings the quantity to 1.
  Click(At(kTrade, TradeRow(0, true)));
  ASSERT_EQ(town_windows.current_window, "trade_accept");
  EXPECT_EQ(trade_partner.trade_item, "battery_1");
  EXPECT_EQ(trade_partner.trade_quantity, 4);
  Wheel(-3);
  EXPECT_EQ(trade_partner.trade_quantity, 1);
  Click(At(kTradeAccept, kAcceptConfirm));
  EXPECT_EQ(town_windows.current_window, "trading");
  EXPECT_EQ(town_values.credits, 1000 - 44);
  EXPECT_EQ(Rows(traders.Traders.FindOrAdd("Trader Sella").goods),
            (std::vector<std::string>{"battery_1:3", "food_ration:20", "ore:30"}));
  EXPECT_EQ(inventory.Inventory.Last()->item, "battery_1");
  EXPECT_EQ(inventory.Inventory.Last()->count, 1);

  // The hero's first row: ten stones at 2.25; three of them bring round(6.75) more credits.
  Click(At(kTrade, TradeRow(0, false)));
  ASSERT_EQ(trade_partner.trade_direction, "sale");
  EXPECT_EQ(trade_partner.trade_quantity, 10);
  for (int i = 0; i < 7; ++i) Click(At(kTradeAccept, kAcceptMinus));
  EXPECT_EQ(trade_partner.trade_quantity, 3);
  Click(At(kTradeAccept, kAcceptConfirm));
  EXPECT_EQ(town_values.credits, 956 + 7);
  EXPECT_EQ(Rows(inventory.Inventory).front(), "stone:7");
  EXPECT_EQ(Rows(traders.Traders.FindOrAdd("Trader Sella").goods).size(), 3u);
  // Both columns show their rows: the hero's goods but the quest item (ten, with the battery),
  // then the trader's three.
  EXPECT_EQ(Presented(404).size(), 1u);
  ASSERT_EQ(Presented(404 + 10).size(), 1u);
  EXPECT_EQ(Presented(404 + 10)[0].x, kTrade.x + TradeRow(0, true).x);  // the trader's first row
  Click(At(kTrade, kCloseCorner));
  EXPECT_EQ(town_windows.current_window, "");

  // The jeep panel's load bar shows the load the trade left: one battery more, three stones less.
  Tap(kF1);
  ASSERT_EQ(town_windows.current_window, "jeep_info");
  EXPECT_EQ(Presented(interface_assets.sprite_jeep_capacity).at(0).clip.width, 52 + 1 - 3);
}

TEST_F(DemoTownWindowsTest, TheDiaryListsTheQuestTakenFromTheElder) {
  // The elder's quest, taken with the number key 1 twice, stands in the diary's first tab.
  ASSERT_EQ(StartDialog(townspeople.Npcs.Read("Elder Ruun").entity), 1);
  Tap(kKey1);
  Tap(kKey1);
  EXPECT_EQ(town_windows.current_window, "");
  Tap(kF3);
  ASSERT_EQ(town_windows.current_window, "diary");
  ASSERT_EQ(diary_window.DiaryLines.Size(), 1);
  EXPECT_EQ(diary_window.DiaryLines.First()->quest_key, "Water pump");
  EXPECT_EQ(diary_window.diary_text, quest_data.QuestData.Read("Water pump").info);
  EXPECT_GE(diary_window.DiaryTextLines.Size(), 1);
  // The done tab is empty.
  Click(At(kDiary, DiaryTab(1)));
  EXPECT_EQ(town_values.diary_tab, 1);
  EXPECT_EQ(diary_window.DiaryLines.Size(), 0);
  Tap(kF3);
  EXPECT_EQ(town_windows.current_window, "");
}

TEST_F(DemoTownWindowsTest, TheJeepPanelShowsTheStartValuesAndWarnsOfAFlatBattery) {
  // F1: bars of 75, 50 and the load, no warning.
  Tap(kF1);
  ASSERT_EQ(town_windows.current_window, "jeep_info");
  const InterfaceAssetsState& a = interface_assets;
  EXPECT_EQ(Presented(a.sprite_jeep_condition).at(0).clip.width, 75);
  EXPECT_EQ(Presented(a.sprite_jeep_energy).at(0).clip.width, 50);
  EXPECT_EQ(Presented(a.sprite_jeep_capacity).at(0).clip.width, 52);
  EXPECT_TRUE(Presented(a.sprite_jeep_txt_warning).empty());
  // A flat battery shows the warning.
  town_values.jeep_battery = 4;
  Run(1);
  EXPECT_EQ(Presented(a.sprite_jeep_energy).at(0).clip.width, 4);
  EXPECT_EQ(Presented(a.sprite_jeep_txt_warning).size(), 1u);
  Click(At(kJeepPanel, kJeepClose));
  EXPECT_EQ(town_windows.current_window, "");
}

}  // namespace
