// The goods a trading townsperson offers: resource items stocked by chance, the chance coming from
// the relation of the trader's group toward the player.
#pragma once

#include <string>

#include "model/defs/npc_types.h"

// Stocks the trader of that name on top of what it holds already.
void StockTrader(const std::string& name, const NpcType& type);
