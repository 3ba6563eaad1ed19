// The trade catalogue: price, icon, title and category of every item, keyed by the lower-cased
// item name, and the names of the resource and goods items that traders stock.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

struct TradeItem {
  float price;  // base price of one unit
  std::string title;
  std::string category;   // "goods", "resource" or "quest"
  std::string icon_file;  // the picture of an item the built-in icons leave out; may be empty
};

struct TradeItemsState {
  Map<TradeItem> TradeItems;
  List<std::string> ResourceNames;
  List<std::string> GoodsNames;
};
// Owner: defs/trade_items
inline TradeItemsState trade_items;
