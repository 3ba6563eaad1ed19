#include "defs/trade_items.h"

#include "core/log.h"
#include "defs/definition_reader.h"

void LoadTradeItems() {
  if (!OpenDefinitionFile(kTradeItemsFile)) return;
  // Every line is an item: name=price;title;category, and for an item the built-in icons leave
  // out the picture of its icon.
  const LineRule lines{Whitespace::kKeep, true};
  while (NextDefinitionLine(lines)) {
    const std::string& value = data_file.line_value;
    const std::string price = TextField(value, 1, ";");
    const std::string category = TextField(value, 3, ";");
    // A price that is no number would sell the item for nothing; a category none of the windows
    // knows would keep it out of every list.
    std::string fault;
    if (!IsNumberText(price))
      fault = "price '" + price + "' is no number";
    else if (category != "goods" && category != "resource" && category != "quest")
      fault = "category '" + category + "' is none of goods, resource, quest";
    if (!fault.empty()) {
      WriteLog("! Trade item " + data_file.line_key + " left out : " + fault + " !");
      continue;
    }
    TradeItem& item = trade_items.TradeItems.FindOrAdd(data_file.line_key);
    item.price = ValueFloat(price);
    item.title = TextField(value, 2, ";");
    item.category = category;
    item.icon_file = TextField(value, 4, ";");
  }
  CloseDefinitionFile();
}

void BuildTradeNameLists() {
  Map<TradeItem>& items = trade_items.TradeItems;
  for (items.Reset(); TradeItem* item = items.Next();)
    if (item->category == "resource") trade_items.ResourceNames.Append() = items.CurrentKey();
  for (items.Reset(); TradeItem* item = items.Next();)
    if (item->category == "goods") trade_items.GoodsNames.Append() = items.CurrentKey();
}
