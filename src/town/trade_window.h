// The trade windows: the hero's goods on the left, priced for sale, the trader's stock on the
// right, priced for purchase; a click on a row opens the accept window, where the player sets the
// quantity and confirms or goes back.
#pragma once

#include <cstdint>
#include <string>

// Renders the slot pictures of both columns: the hero's goods (quest items are not for sale) at
// the sale price, then the trader's stock at the purchase price.
void BuildTradeLists();
// Each frame while the window "trading" is open.
void UpdateTradeWindow();
// Each frame while the window "trade_accept" is open.
void UpdateTradeAcceptWindow();
// The summary picture of the pending trade.
void DrawTradeTotalRow(int64_t icon, const std::string& caption, const std::string& price_line);

// Unit prices: the catalogue price times the factor, in single precision.
float SaleUnitPrice(const std::string& item);
float PurchaseUnitPrice(const std::string& item);
