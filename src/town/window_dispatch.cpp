#include "town/window_dispatch.h"

#include "model/town_windows.h"
#include "town/dialogue_outcome.h"
#include "town/dialogue_window.h"
#include "town/diary_window.h"
#include "town/inventory_window.h"
#include "town/jeep_panel.h"
#include "town/town_window_keys.h"
#include "town/trade_window.h"
#include "town/window_frame.h"

namespace {

// Each test reads the window as the previous one left it, so a window that passes on to one
// later in the list (trading to trade accept) is served in the same frame.
void DispatchTownWindow() {
  const std::string& window = town_windows.current_window;
  if (window == kTownWindowDialog) UpdateDialogWindow();
  if (window == kTownWindowDiary) UpdateDiaryWindow();
  if (window == kTownWindowInventory) UpdateInventoryWindow();
  if (window == kTownWindowTrading) UpdateTradeWindow();
  if (window == kTownWindowJeepInfo) UpdateJeepInfoWindow();
  if (window == kTownWindowTradeAccept) UpdateTradeAcceptWindow();
}

}  // namespace

void UpdateWindowDispatch() {
  DispatchTownWindow();
  ForgetDialogAnswer();
  DrawTownWindowPointer();
  ApplyDialogueOutcome();
}
