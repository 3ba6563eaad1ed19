// The goods a trading townsperson offers: resource items stocked by chance, the chance coming from
// the relation of the trader's group toward the player, and taken away as the player buys them.
#pragma once

#include <cstdint>
#include <string>

#include "model/defs/npc_types.h"

// Stocks the trader of that name on top of what it holds already.
void StockTrader(const std::string& name, const NpcType& type);
// A sale takes the quantity of the item from the trader's goods: from row n (from 0) when it holds
// the item (a trader may hold one item in several rows), else from the first row that does; a row
// left without any goes. False, taking nothing, when no row holds the item.
bool TakeTraderGoods(const std::string& name, int64_t row, const std::string& item,
                     int64_t quantity);

// Gives the trader's rows, in order, the slot pictures of the positions from position on; position
// ends past the last (a trader never stocked has none).
void NumberTraderGoodsSlots(const std::string& name, int64_t& position,
                            int64_t (*slot_of)(int64_t position));
