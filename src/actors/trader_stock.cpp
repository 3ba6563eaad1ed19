/*
 * Keeps one goods list per trader name. StockTrader fills the list when a trader is placed,
 * rolling for each resource name against a chance picked by the relation of the trader's group to
 * the player's group. TakeTraderGoods lowers or removes a row on a sale. NumberTraderGoodsSlots
 * hands out slot sprites in row order from a counter the caller shares across traders.
 */
#include "actors/trader_stock.h"

#include "core/data_file.h"
#include "core/random_geometry.h"
#include "model/defs/relations.h"
#include "model/defs/trade_items.h"
#include "model/game_start.h"
#include "model/traders.h"
#include "platform/system.h"

namespace {

// The chance by the relation; any other relation keeps the chance of the trader stocked before
// (0 before the first).
int64_t StockChance(const std::string& group) {
  // A group or player group missing from the relation tables is read as an empty record, so its
  // relation is whatever value that record holds.
  const int8_t relation = relations.Relations.Read(group).relations.Read(game_start.player_group);
  const TradeFactors& f = relations.trade_factors;
  if (relation == 1) traders.stock_chance = f.trade_good.stock_chance;
  if (relation == -1) traders.stock_chance = f.trade_bad.stock_chance;
  if (relation == 0) traders.stock_chance = f.trade_neutral.stock_chance;
  return traders.stock_chance;
}

void AddGoods(List<InventoryEntry>& goods, const std::string& item, int64_t count) {
  InventoryEntry& entry = goods.Append();
  entry.item = item;
  // The category is looked up under the lower-cased name, while the row keeps the item name as
  // given.
  entry.category = trade_items.TradeItems.Read(LowerCase(item)).category;
  entry.count = count;
}

}  // namespace

bool TakeTraderGoods(const std::string& name, int64_t row, const std::string& item,
                     int64_t quantity) {
  TraderStock* stock = traders.Traders.Find(name);
  if (!stock) return false;
  List<InventoryEntry>& goods = stock->goods;
  InventoryEntry* taken = nullptr;
  // Rows count from 0. A negative row, or one past the end, leaves taken null, and the sale falls
  // through to the search by name.
  int64_t n = row;
  for (goods.Reset(); InventoryEntry* each = goods.Next();)
    if (n-- == 0) {
      taken = each;
      break;
    }
  if (!taken || taken->item != item) {
    // When nothing matches, Next ends the loop with taken null, so the check below fails the sale.
    for (goods.Reset(); (taken = goods.Next());)
      if (taken->item == item) break;
  }
  if (!taken) return false;
  // Selling more than the row holds still succeeds. Count 3 with quantity 5 gives -2, and the row
  // is deleted.
  taken->count -= quantity;
  // The lookup left the row current.
  if (taken->count <= 0) goods.DeleteCurrent();
  return true;
}

void StockTrader(const std::string& name, const NpcType& type) {
  List<InventoryEntry>& goods = traders.Traders.FindOrAdd(name).goods;
  const int64_t chance = StockChance(type.group);
  List<std::string>& resources = trade_items.ResourceNames;
  for (resources.Reset(); std::string* item = resources.Next();)
    if (RollChance(chance)) AddGoods(goods, *item, 1 + rand_upto(50));
  // The fallback applies only when the list is still empty. A trader restocked on top of earlier
  // goods never gets it.
  if (goods.Empty() && !trade_items.GoodsNames.Empty() && !resources.Empty())
    AddGoods(goods, *resources.First(), 2 + rand_upto(20));
}

void NumberTraderGoodsSlots(const std::string& name, int64_t& position,
                            int64_t (*slot_of)(int64_t position)) {
  TraderStock* stock = traders.Traders.Find(name);
  if (!stock) return;
  List<InventoryEntry>& goods = stock->goods;
  // The counter goes up once per row, so the next trader numbered with the same counter continues
  // after this one.
  for (goods.Reset(); InventoryEntry* row = goods.Next();) row->slot_sprite = slot_of(position++);
}
