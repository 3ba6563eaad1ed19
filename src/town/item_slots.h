// The item slots of the inventory and trade lists: one 256 x 52 picture per row with the item's
// icon, its shown name, count and category, and its price per unit.
#pragma once

#include <cstdint>
#include <string>

#include "model/defs/trade_items.h"
#include "model/inventory.h"

// The picture number of the row at the 0-based position of a list: item_list_sprite upward while
// the numbers stay below trade_total_sprite, then numbers of their own, taken once and kept, so
// that no row ever draws over the summary picture or a picture of the running range.
int64_t ItemSlotSprite(int64_t position);

// Creates the slot picture and draws into it: the slot background, the icon scaled to 40 x 40,
// the first three blank-separated fields of the line (name, count, bracketed category) in their
// colours and the price line beneath.
void DrawTradeItemSlot(int64_t slot, int64_t icon, const std::string& line,
                       const std::string& price_line);

// Draws the row of a list into its slot_sprite (the list's owner numbered it by position) with the
// unit price. The catalogue entry of the item gives the icon, the shown name and the category (an
// item the catalogue does not know has none of them, and price 0).
void DrawItemRowSlot(const InventoryEntry& row, float unit_price);

// The catalogue entry of an item name, as written; never adds one.
const TradeItem& CatalogueItem(const std::string& item);
// "price per unit " and the price with one decimal.
std::string PricePerUnitText(float unit_price);
