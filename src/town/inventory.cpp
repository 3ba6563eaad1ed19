/*
 * Keeps the town inventory list and the credits in step with trades, quests and a new game's
 * goods. ChangeInventoryItem finds an item's row by a linear walk from Reset, then changes,
 * deletes or appends it and posts a screen message. Because FindRow stops on the match, the list's
 * current element is that row, which the deletion relies on. The cargo load is summed again on
 * each request, and NumberInventorySlots gives rows their slot pictures by position through
 * ItemSlotSprite.
 */
#include "town/inventory.h"

#include "core/data_file.h"
#include "model/data_model.h"
#include "model/defs/trade_items.h"
#include "services/screen_messages.h"
#include "town/item_slots.h"

namespace {

constexpr const char* kAddTitle = "Add to inventory :";
constexpr const char* kRemoveTitle = "Remove from inventory :";

// The text goes on its own message line under the title, indented by three blanks.
void ShowChange(const char* title, const std::string& text) {
  AddScreenMessage(title, "   " + text, -1, -1);
}

// A catalogued item is told by the title the inventory window shows for it; any other by its
// name.
const std::string& ShownName(const std::string& item) {
  const std::string& title = trade_items.TradeItems.Read(item).title;
  // Both choices are references that outlive the call: item to the caller's string, title to the
  // catalogue entry.
  return title.empty() ? item : title;
}

InventoryEntry* FindRow(const std::string& item) {
  List<InventoryEntry>& rows = inventory.Inventory;
  // The walk stops at the first row of the name, so any later row of the same name is never seen
  // here.
  for (rows.Reset(); InventoryEntry* row = rows.Next();)
    if (row->item == item) return row;
  return nullptr;
}

}  // namespace

void ChangeInventoryItem(const std::string& item, int64_t quantity) {
  // Credits never touch the list, and the add title is used whatever the sign: -50 posts "Add to
  // inventory :" with "   -50 credit(s).".
  if (item == "credits") {
    town_values.credits += quantity;
    ShowChange(kAddTitle, std::to_string(quantity) + " credit(s).");
    return;
  }
  // The line is built before the branch, so a removal shows its negative count, e.g. "-3 " and the
  // shown name.
  const std::string line = std::to_string(quantity) + " " + ShownName(item) + ".";
  if (InventoryEntry* row = FindRow(item)) {
    // A zero change on an owned row posts nothing and keeps the row.
    if (quantity == 0) return;
    row->count += quantity;
    ShowChange(quantity > 0 ? kAddTitle : kRemoveTitle, line);
    // FindRow left the row current.
    if (row->count <= 0) inventory.Inventory.DeleteCurrent();
    return;
  }
  // An item that is not owned gets a row only for a positive quantity; a removal or zero posts
  // nothing.
  if (quantity <= 0) return;
  ShowChange(kAddTitle, line);
  // New rows go at the end, which keeps the order of first acquisition.
  InventoryEntry& added = inventory.Inventory.Append();
  added.item = item;
  added.count = quantity;
  added.category = trade_items.TradeItems.Read(item).category;
}

int64_t FindInventoryItem(const std::string& item, int64_t minimum) {
  int64_t position = 0;
  List<InventoryEntry>& rows = inventory.Inventory;
  // The position counts every row passed, including rows of the same item below the minimum: for
  // rows A:2 and B:5, ("B", 3) gives 1. A minimum of 0 or less matches any row of the item.
  for (rows.Reset(); InventoryEntry* row = rows.Next(); ++position)
    if (row->item == item && row->count >= minimum) return position;
  return -1;
}

int64_t GetInventoryCount(const std::string& item) {
  const InventoryEntry* row = FindRow(item);
  return row ? row->count : 0;
}

int64_t UpdateCargoLoad() {
  int64_t load = 0;
  List<InventoryEntry>& rows = inventory.Inventory;
  // Every row counts, whatever its category: 10 goods and 3 quest items give 13.
  for (rows.Reset(); InventoryEntry* row = rows.Next();) load += row->count;
  inventory.cargo_load = load;
  return load;
}

void AddStartingGoods(const std::string& goods) {
  // Reading stops at the first empty "|" field, so "a:2||b:1" adds only a.
  for (int64_t i = 1;; ++i) {
    const std::string field = TextField(goods, i, "|");
    if (field.empty()) break;
    const std::string name = TextField(field, 1, ":");
    // Entries are appended without looking for an existing row, and no screen message is posted.
    InventoryEntry& entry = inventory.Inventory.Append();
    entry.item = name;
    entry.category = trade_items.TradeItems.Read(name).category;
    entry.count = ParseInteger(TextField(field, 2, ":"));
  }
}

// The position is passed by reference, so successive calls with different tests continue one
// numbering.
void NumberInventorySlots(int64_t& position, bool (*take)(const InventoryEntry&)) {
  List<InventoryEntry>& rows = inventory.Inventory;
  for (rows.Reset(); InventoryEntry* row = rows.Next();)
    if (take(*row)) row->slot_sprite = ItemSlotSprite(position++);
}
