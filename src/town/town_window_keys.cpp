#include "town/town_window_keys.h"

#include "actors/hero_motion.h"
#include "model/actors.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/dialogue.h"
#include "model/pause_menu.h"
#include "model/settings.h"
#include "model/town_windows.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "town/diary_window.h"
#include "town/inventory_window.h"
#include "town/window_frame.h"

namespace {

// Tested in this order, each released key overwriting the one before: releasing 1 and 4 together
// answers 4, releasing 5 and 1 together answers 1.
constexpr int kAnswerKeys[][2] = {{0x06, 5}, {0x02, 1}, {0x03, 2}, {0x04, 3}, {0x05, 4}};

// An opening window takes the mouse to the middle of the screen and holds the hero where he stands.
void PrepareOpening() {
  mouse_set_position(static_cast<int>(settings.screen_width / 2),
                     static_cast<int>(settings.screen_height / 2));
  const int64_t entity = actors.Actors.Read(actors.hero_actor_name).model_entity;
  HoldHeroAt(EntityX(entity), EntityY(entity), EntityZ(entity));
}

void ReadAnswerKeys() {
  dialogue.dialog_answer = 0;
  for (const auto& [scan_code, answer] : kAnswerKeys)
    if (key_released(scan_code)) dialogue.dialog_answer = answer;
}

}  // namespace

void UpdateTownWindowKeys() {
  if (world_values.scene_type != kSceneTown || arrival.teleport_state != kTeleportNone ||
      pause_menu.pause_menu_open != 0)
    return;
  const std::string& window = town_windows.current_window;
  if (!window.empty()) ReadAnswerKeys();

  if (key_released(kF1)) {
    if (window == kTownWindowJeepInfo) {
      CloseTownWindowByKey();
    } else {
      PrepareOpening();
      town_windows.current_window = kTownWindowJeepInfo;
    }
  }
  if (key_released(kF2)) {
    if (window == kTownWindowInventory) {
      CloseTownWindowByKey();
    } else {
      PrepareOpening();
      OpenInventoryWindow();
    }
  }
  if (key_released(kF3)) {
    if (window == kTownWindowDiary) {
      CloseTownWindowByKey();
    } else {
      PrepareOpening();
      BuildDiaryList();
      BuildDiaryEntryText();
    }
  }
}

void ForgetDialogAnswer() { dialogue.dialog_answer = 0; }
