// The town inventory's books: rows counted by name in the order first acquired, the credits, and
// the screen message of every change.
#include "town/inventory.h"

#include "core/data_file.h"
#include "model/defs/trade_items.h"
#include "town_fixture.h"

namespace {

// medkit is catalogued as goods; every other name stays out of the catalogue unless a test adds
// it.
class InventoryTest : public TownTest {
 protected:
  void SetUp() override {
    TownTest::SetUp();
    trade_items.TradeItems.FindOrAdd("medkit").category = "goods";
  }
};

TEST_F(InventoryTest, ChangesRowsAndTellsEachChange) {
  struct Case {
    const char* what;
    Texts before;  // "item:count"
    std::string item;
    int64_t quantity;
    Texts after;
    Texts messages;
  };
  const std::vector<Case> cases = {
      {"adds a new row", {}, "medkit", 3, {"medkit:3"}, {"Add to inventory :|   3 medkit."}},
      {"appends after the rows there are",
       {"grain:2"},
       "medkit",
       1,
       {"grain:2", "medkit:1"},
       {"Add to inventory :|   1 medkit."}},
      {"adds to its row",
       {"medkit:3"},
       "medkit",
       2,
       {"medkit:5"},
       {"Add to inventory :|   2 medkit."}},
      {"removes from its row",
       {"medkit:3"},
       "medkit",
       -2,
       {"medkit:1"},
       {"Remove from inventory :|   -2 medkit."}},
      {"deletes a row that falls below 1, keeping the others in order",
       {"grain:2", "medkit:3", "wood:1"},
       "medkit",
       -5,
       {"grain:2", "wood:1"},
       {"Remove from inventory :|   -5 medkit."}},
      {"ignores removing what is not owned", {"grain:2"}, "medkit", -1, {"grain:2"}, {}},
      {"ignores a quantity of 0", {"medkit:3"}, "medkit", 0, {"medkit:3"}, {}},
      {"ignores adding 0 of a new item", {}, "medkit", 0, {}, {}},
      {"compares names exactly", {"Medkit:1"}, "medkit", -1, {"Medkit:1"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh state with a message limit of 10, well above the one message a
    // case makes.
    ResetGameState();
    engine_config.scr_msg_show_max = 10;
    for (const std::string& row : c.before)
      Give(TextField(row, 1, ":"), ParseInteger(TextField(row, 2, ":")));
    // Adding writes "Add to inventory", and a negative quantity writes "Remove from inventory"
    // with the signed number. A removal that leaves less than 1 deletes the row. A change that
    // does nothing, whether zero or removing what is not owned, writes no message.
    ChangeInventoryItem(c.item, c.quantity);
    EXPECT_EQ(InventoryRows(), c.after);
    EXPECT_EQ(Messages(), c.messages);
  }
}

// The messages tell a catalogued item by its title, as the inventory window shows it; the row
// keeps the item's name.
TEST_F(InventoryTest, MessagesNameACataloguedItemByItsTitle) {
  trade_items.TradeItems.FindOrAdd("pump_part").title = "Pump-part";
  engine_config.scr_msg_show_max = 10;
  ChangeInventoryItem("pump_part", 2);
  ChangeInventoryItem("pump_part", -1);
  ChangeInventoryItem("medkit", 1);  // catalogued without a title
  ChangeInventoryItem("grain", 1);   // not catalogued
  EXPECT_EQ(InventoryRows(), (Texts{"pump_part:1", "medkit:1", "grain:1"}));
  EXPECT_EQ(Messages(),
            (Texts{"Add to inventory :|   2 Pump-part.", "Remove from inventory :|   -1 Pump-part.",
                   "Add to inventory :|   1 medkit.", "Add to inventory :|   1 grain."}));
}

TEST_F(InventoryTest, CreditsChangeTheMoneyWithoutARow) {
  town_values.credits = 100;
  // Credits change the money directly and add no row. Unlike items, even the negative change is
  // reported as "Add".
  ChangeInventoryItem("credits", 150);
  ChangeInventoryItem("credits", -300);
  EXPECT_EQ(town_values.credits, -50);
  EXPECT_EQ(InventoryRows(), Texts{});
  // The same title whatever the sign.
  EXPECT_EQ(Messages(), (Texts{"Add to inventory :|   150 credit(s).",
                               "Add to inventory :|   -300 credit(s)."}));
}

TEST_F(InventoryTest, ANewRowTakesItsCategoryFromTheCatalogueByTheExactName) {
  // Only the exact name medkit picks up goods from the catalogue. A new row starts with slot
  // picture 0.
  ChangeInventoryItem("medkit", 1);
  ChangeInventoryItem("Medkit", 1);
  ChangeInventoryItem("rope", 1);
  const std::vector<InventoryEntry> rows = Items(inventory.Inventory);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].category, "goods");
  EXPECT_EQ(rows[1].category, "");
  EXPECT_EQ(rows[2].category, "");
  EXPECT_EQ(rows[0].slot_sprite, 0);
}

TEST_F(InventoryTest, FindsAndCountsRows) {
  Give("grain", 7);
  Give("medkit", 3);
  // The row index is found only when the row holds at least the given count; otherwise the result
  // is -1. A missing item gives -1 even when asked for 0, and its count is 0.
  EXPECT_EQ(FindInventoryItem("medkit", 4), -1);
  EXPECT_EQ(FindInventoryItem("medkit", 3), 1);
  EXPECT_EQ(FindInventoryItem("grain", 1), 0);
  EXPECT_EQ(FindInventoryItem("rope", 0), -1);
  EXPECT_EQ(GetInventoryCount("medkit"), 3);
  EXPECT_EQ(GetInventoryCount("rope"), 0);
}

}  // namespace
