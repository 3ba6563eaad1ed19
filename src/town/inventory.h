// The books of the town inventory: items counted by name in the order first acquired, and the
// credits, which the item name "credits" stands for. Every change is told in a screen message.
#pragma once

#include <cstdint>
#include <string>

#include "model/inventory.h"

// Adds (quantity > 0) or removes (quantity < 0) that many of the item; a row whose count falls to
// 0 or below is deleted, and removing an item that is not owned does nothing. "credits" changes
// the money, which may go below 0: callers test the price first.
void ChangeInventoryItem(const std::string& item, int64_t quantity);
// The 0-based position of the row of that item holding at least the minimum; -1 when none.
int64_t FindInventoryItem(const std::string& item, int64_t minimum);
// The count of the item; 0 when it is not owned.
int64_t GetInventoryCount(const std::string& item);
// cargo_load = the sum of the counts of every row, whatever its category; returns it.
int64_t UpdateCargoLoad();
// Appends the goods a new game starts with: "item:count" entries separated by "|", each with its
// catalogue category.
void AddStartingGoods(const std::string& goods);

// Numbers the slot pictures of the rows the test takes, in order, from position on; position ends
// past the last.
void NumberInventorySlots(int64_t& position, bool (*take)(const InventoryEntry&));
