#include "game/player_control.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/editor.h"
#include "model/engine_config.h"
#include "model/frame_loop.h"
#include "model/player_control.h"
#include "model/screen_effects.h"
#include "model/settings.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

namespace {

// The pointer this close to a screen edge scrolls the battle camera.
constexpr float kEdge = 5.0f;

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

// One direction of the battle camera: the speed grows once for each direction held.
void MoveBattleCamera(int64_t state, float heading, float sign) {
  HeroMotionState& m = hero_motion;
  m.hero_move_state = state;
  SpeedUpHero(engine_config.actor_cam_speed_delta);
  MoveHero(heading, sign * m.hero_speed * hero_values.hero_speed_factor);
}

}  // namespace

int64_t MainCameraYawWhole() { return RoundHalfEven(CameraYaw(number_pools.main_camera_number)); }

void LimitHeroPitch(int64_t limit) {
  const float l = static_cast<float>(std::max<int64_t>(limit, 0));
  hero_motion.hero_pitch = std::clamp(hero_motion.hero_pitch, -l, l);
}

void SpeedUpHero(float step) {
  HeroMotionState& m = hero_motion;
  m.hero_speed += step;
  if (m.hero_speed > static_cast<float>(m.hero_speed_limit))
    m.hero_speed = static_cast<float>(m.hero_speed_limit);
}

void MoveHero(float heading, float distance) {
  MoveByAngle(hero_motion.hero_move_x, hero_motion.hero_move_z, heading, distance);
}

void DriveHero(int8_t code, int64_t state, float heading, float scale) {
  HeroMotionState& m = hero_motion;
  m.hero_move_code = code;
  m.hero_move_state = state;
  SpeedUpHero(engine_config.actor_cam_speed_delta);
  MoveHero(heading, scale * m.hero_speed * hero_values.hero_speed_factor);
}

void RiseHero(float factor) {
  HeroMotionState& m = hero_motion;
  const EngineConfig& c = engine_config;
  m.hero_move_state = 1;
  m.hero_move_y +=
      (c.actor_cam_speed_delta * c.actor_cam_speed_up_kf + m.sprint_climb_add) * factor;
}

void SinkHero(float factor) {
  HeroMotionState& m = hero_motion;
  const EngineConfig& c = engine_config;
  m.hero_move_state = 1;
  m.hero_move_y -=
      (c.actor_cam_speed_delta * c.actor_cam_speed_down_kf - m.sprint_climb_add) * factor;
}

void UpdateMouseLook() {
  // Of this frame only: a frame without mouse look has no turn to bank with.
  hero_motion.mouse_turn_x = 0.0f;
  if (editor.editor_active != 0 || screen_effects.enhancement_window_open != 0 || InBattle())
    return;
  // In the race the keys turn the flyer: the mouse only pitches.
  LookWithMouse(world_values.scene_type != kSceneRace);
}

void UpdateBattleLook() {
  if (!InBattle() || frame_loop.mouse_right_button < 1) return;
  LookWithMouse(true);
}

void UpdateBattleCamera() {
  FrameLoopState& f = frame_loop;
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
  f.battle_alt_held = key_held(kLeftAlt) || key_held(kRightAlt) ? 1 : 0;
}
