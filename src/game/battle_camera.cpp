#include "game/battle_camera.h"

#include "game/player_control.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/player_control.h"
#include "model/settings.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "services/frame_input.h"

namespace {

// The pointer this close to a screen edge scrolls the battle camera.
constexpr float kEdge = 5.0f;

bool InBattle() {
  const int64_t type = world_values.scene_type;
  return type == kSceneSmallBattle || type == kSceneBigBattle;
}

// One direction of the battle camera: the speed grows once for each direction held.
void MoveBattleCamera(int64_t state, float heading, float sign) {
  HeroMotionState& m = hero_motion;
  m.hero_move_state = state;
  SpeedUpHero(engine_config.actor_cam_speed_delta);
  MoveHero(heading, sign * m.hero_speed * hero_values.hero_speed_factor);
}

}  // namespace

void UpdateBattleCamera() {
  const FrameLoopState& f = frame_loop;
  if (!InBattle() || f.battle_camera_free != 1) return;
  HeroMotionState& m = hero_motion;
  LimitHeroPitch(engine_config.actor_cam_max_angle_x);
  m.camera_yaw_whole = MainCameraYawWhole();
  m.hero_move_state = 0;
  m.hero_move_x = m.hero_move_y = m.hero_move_z = 0.0f;
  m.hero_roll = 0.0f;

  // A key and its screen edge are two tests: both together move twice. The edges scroll only
  // while the pointer is in the window: outside it reads -1, which would pass the left and top
  // tests and fly the camera away.
  const bool pointer_in = f.mouse_pos_x >= 0.0f && f.mouse_pos_y >= 0.0f;
  const float w = static_cast<float>(settings.screen_width);
  const float h = static_cast<float>(settings.screen_height);
  const float yaw = -static_cast<float>(m.camera_yaw_whole);
  if (key_held(kKeyW)) MoveBattleCamera(1, yaw, 1.0f);
  if (pointer_in && f.mouse_pos_y < kEdge) MoveBattleCamera(1, yaw, 1.0f);
  if (key_held(kKeyS)) MoveBattleCamera(1, yaw, -1.0f);
  if (pointer_in && f.mouse_pos_y > h - kEdge) MoveBattleCamera(1, yaw, -1.0f);
  if (key_held(kKeyA)) MoveBattleCamera(2, yaw - 90.0f, 1.0f);
  if (pointer_in && f.mouse_pos_x < kEdge) MoveBattleCamera(2, yaw - 90.0f, 1.0f);
  if (key_held(kKeyD)) MoveBattleCamera(2, yaw + 90.0f, 1.0f);
  if (pointer_in && f.mouse_pos_x > w - kEdge) MoveBattleCamera(2, yaw + 90.0f, 1.0f);
  if (key_held(kKeyE)) RiseHero(hero_values.hero_speed_factor);
  if (key_held(kKeyQ)) SinkHero(hero_values.hero_speed_factor);
  ReadBattleAltKeys();
}
