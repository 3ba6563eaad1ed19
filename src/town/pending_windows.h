// The town windows that are still to come: the diary, the inventory, the trade windows and the
// jeep panel. Until they land each closes itself in its first frame, so that an opened window
// never holds the hero, and the trade lists stay empty.
#pragma once

void UpdateDiaryWindow();
void UpdateInventoryWindow();
void UpdateTradeWindow();
void UpdateTradeAcceptWindow();
void UpdateJeepInfoWindow();
void BuildTradeLists();
