#include "game/hero_control_dungeon.h"

#include "actors/hero.h"
#include "game/hero_control_common.h"
#include "game/player_control.h"
#include "model/data_model.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/player_control.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "ui/droid_inventory_panel.h"

namespace {

// A new movement key starts from a standing droid.
void TakeMoveKey(int8_t code) {
  HeroMotionState& m = hero_motion;
  if (m.hero_move_code != code) m.hero_speed = 0.0f;
  m.hero_move_code = code;
}

// Sideways adds to a straight move (state 3); alone it is state 2.
void AddSideways() {
  HeroMotionState& m = hero_motion;
  m.hero_move_state = m.hero_move_state == 1 ? 3 : 2;
}

void Strafe(int8_t code, int64_t angle) {
  HeroMotionState& m = hero_motion;
  TakeMoveKey(code);
  AddSideways();
  // Backwards the sides swap.
  m.strafe_angle = m.hero_speed < 0.0f ? -angle : angle;
  SpeedUpHero(engine_config.actor_cam_speed_delta);
  m.hero_speed /= 1.03f;
}

// I opens the panel of the droid's items in the middle of the screen, or closes it. While the
// editor edits an object the key is the editor's.
void ToggleInventoryPanel(const Actor& hero) {
  if (editor.editor_edit_mode != 0 || !key_released(kKeyI)) return;
  if (droid_inventory_panel.droid_inventory_open == 1)
    CloseDroidInventoryPanel();
  else
    OpenDroidInventoryPanel(hero.inventory.Size());
}

}  // namespace

void UpdateDungeonControl() {
  if (world_values.scene_type != kSceneDungeon) return;
  const Actor* hero = FindHero();
  if (!hero) return;
  HeroMotionState& m = hero_motion;
  const EngineConfig& c = engine_config;
  const float factor = hero_values.hero_speed_factor;
  // The last movement key is kept: the droid glides on in its direction.
  BeginGroundSteering(c.actor_cam_max_angle_x);
  m.strafe_angle = 0;

  if (key_held(kKeyW)) {
    TakeMoveKey(1);
    m.hero_move_state = 1;
    SpeedUpHero(c.actor_cam_speed_delta);
  }
  if (key_held(kKeyS)) {
    TakeMoveKey(2);
    m.hero_move_state = 1;
    m.hero_speed -= c.actor_cam_speed_delta;
    const float limit = static_cast<float>(m.hero_speed_limit);
    if (m.hero_speed < -limit) m.hero_speed = -limit;
  }
  if (key_held(kKeyA)) {
    Strafe(3, -90);
    BankLeft();
  }
  if (key_held(kKeyD)) {
    Strafe(4, 90);
    BankRight();
  }
  if (m.hero_move_code > 0)
    MoveHero(-static_cast<float>(m.camera_yaw_whole) + static_cast<float>(m.strafe_angle),
             m.hero_speed * factor);
  if (key_held(kKeyE)) RiseHero(factor);
  if (key_held(kKeyQ)) SinkHero(factor);
  JumpOnKey(*hero, false);
  // Turning with the mouse banks the droid.
  if (m.mouse_turn_x < 0.0f) {
    AddSideways();
    BankLeft();
  }
  if (m.mouse_turn_x > 0.0f) {
    AddSideways();
    BankRight();
  }
  CoolGunsOnKey(*hero);
  ToggleInventoryPanel(*hero);
  SprintOnKey(*hero);
  TakeObjectOnKey(*hero);
}
