#include "ui/window_dispatch.h"

#include <algorithm>

#include "core/data_file.h"
#include "model/dialogue.h"
#include "model/frame_loop.h"
#include "model/interface_assets.h"
#include "model/town_windows.h"
#include "platform/screen.h"
#include "town/dialogue_window.h"
#include "town/diary_window.h"
#include "town/generated_dialogues.h"
#include "town/inventory_window.h"
#include "town/jeep_panel.h"
#include "town/jeep_service.h"
#include "town/quests.h"
#include "town/trade_window.h"

namespace {

// Each test reads the window as the previous one left it, so a window that passes on to one
// later in the list ("trading" to "trade_accept") is served in the same frame.
void DispatchTownWindow() {
  const std::string& window = town_windows.current_window;
  if (window == "dialog") UpdateDialogWindow();
  if (window == "diary") UpdateDiaryWindow();
  if (window == "inventory") UpdateInventoryWindow();
  if (window == "trading") UpdateTradeWindow();
  if (window == "jeep_info") UpdateJeepInfoWindow();
  if (window == "trade_accept") UpdateTradeAcceptWindow();
}

void DrawWindowPointer() {
  TownWindowsState& w = town_windows;
  if (w.current_window.empty()) {
    w.window_pointer_alpha = 0;
    return;
  }
  w.window_pointer_alpha = std::min<int64_t>(w.window_pointer_alpha + 12, 240);
  sprite_draw(interface_assets.sprite_mouse_1, RoundToInt(frame_loop.mouse_pos_x),
              RoundToInt(frame_loop.mouse_pos_y), static_cast<int>(w.window_pointer_alpha));
}

void ApplyDialogueOutcome() {
  DialogueState& d = dialogue;
  if (d.dialog_result == "exit_yes") {
    const std::string& kind = d.dialog_kind;
    if (kind == "repair") {
      RepairJeep();
    } else if (kind == "recharge") {
      RechargeJeep();
    } else if (kind == "quest_start") {
      AcceptQuest(d.dialog_file_key);
    } else if (kind == "quest_start_end") {
      AcceptQuest(d.dialog_file_key);
      CompleteQuest(d.dialog_file_key);
      EndQuest(d.dialog_file_key, 0);
    } else if (kind == "complete_ask") {
      OpenQuestCompletionOkDialog();
    } else if (kind == "complete_ok") {
      CompleteQuest(d.dialog_quest);
      EndQuest(d.dialog_quest, 0);
    }
  }
  d.dialog_result.clear();
}

}  // namespace

void UpdateWindowDispatch() {
  DispatchTownWindow();
  // A number key answers in the frame it was released only: the window keys leave the value
  // alone while no window is open, and the next dialogue must not take the last one's answer.
  dialogue.dialog_answer = 0;
  DrawWindowPointer();
  ApplyDialogueOutcome();
}
