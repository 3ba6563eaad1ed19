/*
 * Steers the town walker once per frame. After the shared ground reset and the clearing of the
 * move code and crouch, each held key moves the hero along the camera heading with an offset of 0,
 * 180, -90 or +90 degrees. The shared sprint, jump with sound, gun cooling and object taking then
 * follow.
 */
#include "game/hero_control_town.h"

#include "actors/hero.h"
#include "game/hero_control_common.h"
#include "game/player_control.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/game_start.h"
#include "model/player_control.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

namespace {

// The crouch offset, set only while Ctrl is held.
constexpr float kCrouchOffset = -3.2f;

// A side step is slower while walking straight on as well.
void StepAside(int8_t code, float heading) {
  HeroMotionState& m = hero_motion;
  m.hero_move_code = code;
  SpeedUpHero(engine_config.actor_cam_speed_delta);
  // The divisor depends on the state W or S left this frame: 1.1 while also walking, 1.025 alone.
  // A speed of 2.2 becomes 2.0 or about 2.15.
  m.hero_speed /= m.hero_move_state == 1 || m.hero_move_state == 2 ? 1.1f : 1.025f;
  MoveHero(heading, m.hero_speed * hero_values.hero_speed_factor);
}

}  // namespace

void UpdateTownControl() {
  if (world_values.scene_type != kSceneTown) return;
  const Actor* hero = FindHero();
  if (!hero) return;
  HeroMotionState& m = hero_motion;
  const float factor = hero_values.hero_speed_factor;
  BeginGroundSteering(game_start.hero_pitch_limit);
  m.hero_move_code = 0;
  m.hero_crouch_offset = 0.0f;
  const float yaw = -static_cast<float>(m.camera_yaw_whole);

  if (key_held(kKeyW)) DriveHero(1, 1, yaw, 1.0f);
  // Backwards at full speed, in state 2.
  if (key_held(kKeyS)) DriveHero(2, 2, yaw + 180.0f, 1.0f);
  if (key_held(kKeyA)) StepAside(3, yaw - 90.0f);
  if (key_held(kKeyD)) StepAside(4, yaw + 90.0f);
  // Only a hero of type hero_camera rises and sinks.
  if (hero->actor_type == "hero_camera") {
    if (key_held(kKeyE)) RiseHero(factor);
    if (key_held(kKeyQ)) SinkHero(factor);
  }
  // Cleared above on every frame, so the crouch lasts only while Ctrl is held.
  if (key_held(kLeftCtrl) || key_held(kRightCtrl)) m.hero_crouch_offset = kCrouchOffset;
  SprintOnKey(*hero);
  JumpOnKey(*hero, true);
  CoolGunsOnKey(*hero);
  TakeObjectOnKey(*hero);
}
