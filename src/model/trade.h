// The trade windows: the trade partner and the price factors its relation to the player chose,
// the scroll of both columns, and the one sale or purchase being settled.
#pragma once

#include <cstdint>
#include <string>

struct TradeState {
  std::string trader_name;  // key of Traders
  float trade_sell_factor = 0.0f;
  float trade_buy_factor = 0.0f;

  // First shown row of each column; kept from one trade to the next.
  int64_t trade_hero_scroll = 0;
  int64_t trade_trader_scroll = 0;
  std::string trade_hover_list;  // "", "hero" or trader_name: the column under the mouse

  // The pending trade.
  std::string trade_item;
  int64_t trade_available = 0;  // what the seller held when the row was chosen
  std::string trade_direction;  // "sale" or "buy"
  int64_t trade_quantity = 0;   // 1 ... trade_available
  int64_t trade_cost = 0;
  int64_t trade_row = 0;  // 0-based row of the trader's stock a purchase takes from
};
// Owner: town/
inline TradeState trade_partner;
