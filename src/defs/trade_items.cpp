#include "defs/trade_items.h"

#include "defs/definition_reader.h"

void LoadTradeItems() {
  if (!OpenDefinitionFile(kTradeItemsFile)) return;
  // Every line is an item: name=price;title;category, and for an item the built-in icons leave
  // out the picture of its icon.
  const LineRule lines{Whitespace::kKeep, true};
  while (NextDefinitionLine(lines)) {
    const std::string& value = data_file.line_value;
    TradeItem& item = trade_items.TradeItems.FindOrAdd(data_file.line_key);
    item.price = ValueFloat(TextField(value, 1, ";"));
    item.title = TextField(value, 2, ";");
    item.category = TextField(value, 3, ";");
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
