/*
 * Each window update here closes its window on its first call, clearing current_window and setting
 * fire_delay to 24, and BuildTradeLists leaves the trade lists as they are.
 */
#include "town/pending_windows.h"

#include "model/hero_actions.h"
#include "model/town_windows.h"

namespace {

// What every window's close button does.
void CloseWindow() {
  town_windows.current_window.clear();
  hero_actions.fire_delay = 24;
}

}  // namespace

void UpdateDiaryWindow() { CloseWindow(); }
void UpdateInventoryWindow() { CloseWindow(); }
void UpdateTradeWindow() { CloseWindow(); }
void UpdateTradeAcceptWindow() { CloseWindow(); }
void UpdateJeepInfoWindow() { CloseWindow(); }
void BuildTradeLists() {}
