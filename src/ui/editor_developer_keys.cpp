#include "ui/editor_developer_keys.h"

#include <string>

#include "model/editor.h"
#include "model/engine_config.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "ui/editor.h"
#include "ui/editor_menu.h"
#include "world/camera_clips.h"

namespace {

const char kTestClip[] = "gnss_ground_1_start";

void ToggleObjectMenu() {
  if (editor.editor_active != 1)
    OpenEditorMenu();
  else
    CloseEditorMenu();
}

void CycleWorldDebug() {
  int64_t& mode = editor.editor_world_debug_mode;
  mode = mode == 0 ? 1 : mode == 1 ? 2 : 0;
  WorldDebug(mode);
}

void PlayTestClip() { StartCameraClip(kTestClip); }

}  // namespace

// Each key is taken every frame, so that a release while its switch is off never acts later.
void UpdateDeveloperKeys() {
  const bool editing = engine_config.edit_edit_able == 1;
  if (key_released(kTab) && editing) ToggleObjectMenu();
  // While the editor holds an object B copies it (the editor's keys come first in the frame).
  if (key_released(kKeyB) && engine_config.edit_world_debug_able == 1 && !EditorHoldsObject())
    CycleWorldDebug();
  // A player's game has the editor switched off, and with it the test clip.
  if (key_released(kKeyP) && editing) PlayTestClip();
}
