/*
 * Steers the race flyer once per frame from the keys, writing hero_motion and then passing the
 * hero's actor type to the flyer engine update. Nothing runs during the countdown, an arrival or
 * the pause menu, and after the finish only the engine coasts. Unlike the ground steering, the
 * pitch limit here comes from the engine config, and the camera yaw is not wrapped into 0 to 359.
 */
#include "game/hero_control_race.h"

#include "actors/flyer_engine.h"
#include "actors/hero.h"
#include "game/hero_control_common.h"
#include "game/player_control.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/pause_menu.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "platform/input.h"
#include "platform/scan_codes.h"

void UpdateRaceControl() {
  if (world_values.scene_type != kSceneRace || race_values.race_countdown != 0 ||
      arrival.teleport_state != kTeleportNone || pause_menu.pause_menu_open != 0)
    return;
  const Actor* hero = FindHero();
  if (!hero) return;
  if (race_values.race_finished != 0) {
    CoastFlyerEngine();
    return;
  }
  HeroMotionState& m = hero_motion;
  const EngineConfig& c = engine_config;
  const ActorType& type = actor_types.ActorTypes.Read(hero->actor_type);
  LimitHeroPitch(c.actor_cam_max_angle_x);
  m.camera_yaw_whole = MainCameraYawWhole();
  // The movement itself is not cleared: it carries over and gives the flyer its drift.
  m.hero_move_state = 0;
  m.hero_roll = 0.0f;
  m.strafe_angle = 0;
  m.hero_move_code = 0;
  // The negated whole-degree camera yaw is the heading that all key moves are measured from; A and
  // D add -90 and +90 to it.
  const float yaw = -static_cast<float>(m.camera_yaw_whole);

  if (key_held(kKeyW)) DriveHero(1, 1, yaw, 1.0f);
  // Backwards at half the step.
  if (key_held(kKeyS)) DriveHero(2, 1, yaw, -0.5f);
  if (key_held(kKeyA)) {
    m.hero_move_code = 3;
    m.hero_move_state = 2;
    // A both turns the flyer by the type's turn_speed and strafes it left, with a twentieth of the
    // usual speed step.
    m.hero_yaw += type.turn_speed;
    SpeedUpHero(c.actor_cam_speed_delta / 20.0f);
    BankLeft();
    MoveHero(yaw - 90.0f, m.hero_speed);
  }
  if (key_held(kKeyD)) {
    m.hero_move_code = 4;
    m.hero_move_state = 2;
    // D is the mirror of A: it turns the other way and strafes right.
    m.hero_yaw -= type.turn_speed;
    SpeedUpHero(c.actor_cam_speed_delta / 20.0f);
    BankRight();
    MoveHero(yaw + 90.0f, m.hero_speed);
  }
  if (key_held(kKeyE)) {
    m.hero_move_code = 5;
    RiseHero(1.0f);
  }
  if (key_held(kKeyQ)) {
    m.hero_move_code = 6;
    SinkHero(1.0f);
  }
  CoolGunsOnKey(*hero);
  // Runs last, after every key has set this frame's motion and move code.
  UpdateFlyerEngine(type);
}
