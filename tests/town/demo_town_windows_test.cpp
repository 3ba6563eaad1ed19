// The demo town's windows in a scripted run of the frame loop: the demo location started as the
// program starts it, then keys, mouse moves, clicks and the wheel fed in frame by frame: the
// inventory with its tabs, a purchase and a sale with the trader, the elder's quest in the diary,
// and the jeep panel with the start values.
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
  static void Click(int x, int y) {
    input_mouse_at_event(x, y);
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

TEST_F(DemoTownWindowsTest, InventoryTradeDiaryAndJeepPanelInOneRun) {
  Run(3);
  const std::vector<std::string> goods = {"stone:10",      "wood:12",     "metall:6", "mineral:4",
                                          "antibiotic:5",  "el_repair:2", "brendi:1", "ananas:1",
                                          "lock_picks:10", "glue_1:1"};
  ASSERT_EQ(Rows(inventory.Inventory), goods);

  // F2: the inventory, its rows by category on the tabs. Corner (347, 201), tabs 44 apart.
  Tap(kF2);
  ASSERT_EQ(town_windows.current_window, "inventory");
  EXPECT_EQ(Rows(inventory_window.InventoryView), goods);
  const std::pair<int, std::vector<std::string>> tabs[] = {
      {1, {"antibiotic:5", "el_repair:2", "brendi:1", "ananas:1", "lock_picks:10"}},
      {2, {"stone:10", "wood:12", "metall:6", "mineral:4"}},
      {3, {"glue_1:1"}},
      {0, goods}};
  for (const auto& [tab, rows] : tabs) {
    Click(347 + 43 + 44 * tab + 10, 201 + 342 + 6);
    EXPECT_EQ(inventory_window.inventory_tab, tab);
    EXPECT_EQ(Rows(inventory_window.InventoryView), rows) << tab;
  }
  EXPECT_EQ(inventory.cargo_load, 52);
  Tap(kF2);
  EXPECT_EQ(town_windows.current_window, "");

  // The trader: a good relation, so goods sell at 0.9 and buy at 1.1 of the catalogue price.
  ASSERT_EQ(StartDialog(townspeople.Npcs.Read("Trader Sella").entity), 1);
  ASSERT_EQ(town_windows.current_window, "trading");
  EXPECT_EQ(trade_partner.trade_sell_factor, 0.9f);
  EXPECT_EQ(trade_partner.trade_buy_factor, 1.1f);
  Run(1);
  const int tx = 195, ty = 203, half = 286;
  // The trader's first row: four batteries at 44 each; the wheel brings the quantity to 1.
  Click(tx + half + 100, ty + 36 + 20);
  ASSERT_EQ(town_windows.current_window, "trade_accept");
  EXPECT_EQ(trade_partner.trade_item, "battery_1");
  EXPECT_EQ(trade_partner.trade_quantity, 4);
  Wheel(-3);
  EXPECT_EQ(trade_partner.trade_quantity, 1);
  Click(337 + 250, 308 + 115);  // confirm
  EXPECT_EQ(town_windows.current_window, "trading");
  EXPECT_EQ(town_values.credits, 1000 - 44);
  EXPECT_EQ(Rows(traders.Traders.FindOrAdd("Trader Sella").goods),
            (std::vector<std::string>{"battery_1:3", "food_ration:20", "ore:30"}));
  EXPECT_EQ(inventory.Inventory.Last()->item, "battery_1");
  EXPECT_EQ(inventory.Inventory.Last()->count, 1);

  // The hero's first row: ten stones at 2.25; three of them bring round(6.75) more credits.
  Click(tx + 100, ty + 36 + 20);
  ASSERT_EQ(trade_partner.trade_direction, "sale");
  EXPECT_EQ(trade_partner.trade_quantity, 10);
  for (int i = 0; i < 7; ++i) Click(337 + 100, 308 + 75);  // minus
  EXPECT_EQ(trade_partner.trade_quantity, 3);
  Click(337 + 250, 308 + 115);
  EXPECT_EQ(town_values.credits, 956 + 7);
  EXPECT_EQ(Rows(inventory.Inventory).front(), "stone:7");
  EXPECT_EQ(Rows(traders.Traders.FindOrAdd("Trader Sella").goods).size(), 3u);
  // Both columns show their rows: the hero's goods but the quest item (ten, with the battery),
  // then the trader's three.
  EXPECT_EQ(Presented(404).size(), 1u);
  ASSERT_EQ(Presented(404 + 10).size(), 1u);
  EXPECT_EQ(Presented(404 + 10)[0].x, tx + half + 27);  // the trader's first row
  Click(tx + 5, ty + 5);                                // close
  EXPECT_EQ(town_windows.current_window, "");

  // The elder's quest, taken with the number key 1 twice, stands in the diary's first tab.
  ASSERT_EQ(StartDialog(townspeople.Npcs.Read("Elder Ruun").entity), 1);
  Tap(kKey1);
  Tap(kKey1);
  EXPECT_EQ(town_windows.current_window, "");
  Tap(kF3);
  ASSERT_EQ(town_windows.current_window, "diary");
  ASSERT_EQ(diary_window.DiaryLines.Size(), 1);
  EXPECT_EQ(diary_window.DiaryLines.First()->quest_key, "q_pump");
  EXPECT_EQ(diary_window.diary_text, quest_data.QuestData.Read("q_pump").info);
  EXPECT_GE(diary_window.DiaryTextLines.Size(), 1);
  // The done tab is empty.
  Click(259 + 24 + 44 + 10, 201 + 30);
  EXPECT_EQ(town_values.diary_tab, 1);
  EXPECT_EQ(diary_window.DiaryLines.Size(), 0);
  Tap(kF3);

  // F1: the jeep panel with the start values: bars of 75, 50 and the load, no warning.
  Tap(kF1);
  ASSERT_EQ(town_windows.current_window, "jeep_info");
  const InterfaceAssetsState& a = interface_assets;
  EXPECT_EQ(Presented(a.sprite_jeep_condition).at(0).clip.width, 75);
  EXPECT_EQ(Presented(a.sprite_jeep_energy).at(0).clip.width, 50);
  EXPECT_EQ(Presented(a.sprite_jeep_capacity).at(0).clip.width, 52 + 1 - 3);
  EXPECT_TRUE(Presented(a.sprite_jeep_txt_warning).empty());
  // A flat battery shows the warning.
  town_values.jeep_battery = 4;
  Run(1);
  EXPECT_EQ(Presented(a.sprite_jeep_energy).at(0).clip.width, 4);
  EXPECT_EQ(Presented(a.sprite_jeep_txt_warning).size(), 1u);
  Click(337 + 250, 308 + 115);  // close
  EXPECT_EQ(town_windows.current_window, "");
}

}  // namespace
