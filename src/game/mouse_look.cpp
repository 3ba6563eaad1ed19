#include "game/mouse_look.h"

#include "model/data_model.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/enhancement_screen.h"
#include "model/frame_loop.h"
#include "model/player_control.h"
#include "platform/input.h"

namespace {

bool InBattle() {
  const int64_t type = world_values.scene_type;
  return type == kSceneSmallBattle || type == kSceneBigBattle;
}

// The vertical mouse movement turns the pitch unless the hero's type holds it level; the
// horizontal one is kept for the steering and the banking.
void LookWithMouse(bool turn_yaw) {
  HeroMotionState& m = hero_motion;
  const HeroValues& h = hero_values;
  int dx = 0, dy = 0;
  mouse_delta(dx, dy);
  const float factor = engine_config.actor_cam_rot_speed * h.hero_turn_factor;
  if (h.hero_pitch_locked != 0)
    m.hero_pitch = 0.0f;
  else
    m.hero_pitch -= static_cast<float>(dy) * factor;
  m.mouse_turn_x = static_cast<float>(dx);
  if (turn_yaw) m.hero_yaw -= m.mouse_turn_x * factor;
}

}  // namespace

void UpdateMouseLook() {
  // Of this frame only: a frame without mouse look has no turn to bank with.
  hero_motion.mouse_turn_x = 0.0f;
  if (editor.editor_active != 0 || enhancement_screen.enhancement_window_open != 0 || InBattle())
    return;
  // In the race the keys turn the flyer: the mouse only pitches.
  LookWithMouse(world_values.scene_type != kSceneRace);
}

void UpdateBattleMouseLook() {
  if (!InBattle() || frame_loop.mouse_right_button < 1) return;
  LookWithMouse(true);
}
