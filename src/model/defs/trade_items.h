// The trade catalogue: price, icon, title and category of every item, keyed by the lower-cased
// item name, and the names of the resource and goods items that traders stock.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct TradeItem {
  float price;   // base price of one unit
  int64_t icon;  // set by the interface assets
  std::string title;
  std::string category;  // "goods", "resource" or "quest"
};

struct TradeItemsState {
  Map<TradeItem> TradeItems;
  List<std::string> ResourceNames;
  List<std::string> GoodsNames;
};
extern TradeItemsState trade_items;

inline constexpr const char* kTradeItemsFile = "data\\town\\trade_item.dat";

void LoadTradeItems();
// Appends the keys of the "resource" items to ResourceNames, then those of the "goods" items to
// GoodsNames, each in the map's order.
void BuildTradeNameLists();
