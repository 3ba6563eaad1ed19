// The reader of the trade catalogue, data\town\trade_item.dat, and the trade name lists.
#pragma once

#include "model/defs/trade_items.h"

inline constexpr const char* kTradeItemsFile = "data\\town\\trade_item.dat";

void LoadTradeItems();
// Appends the keys of the "resource" items to ResourceNames, then those of the "goods" items to
// GoodsNames, each in the map's order.
void BuildTradeNameLists();
