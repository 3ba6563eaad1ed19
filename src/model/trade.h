// The trade partner of the open trade window and the price factors its relation to the player
// chose.
#pragma once

#include <string>

struct TradeState {
  std::string trader_name;  // key of Traders
  float trade_sell_factor = 0.0f;
  float trade_buy_factor = 0.0f;
};
inline TradeState trade_partner;
