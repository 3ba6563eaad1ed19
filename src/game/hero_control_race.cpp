#include "game/hero_control_race.h"

#include "core/data_file.h"
#include "game/hero_control_common.h"
#include "game/player_control.h"
#include "model/arrival.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/defs/sound_light_defs.h"
#include "model/engine_config.h"
#include "model/pause_menu.h"
#include "model/player_control.h"
#include "model/race_values.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "platform/sound.h"

namespace {

// The move sound fades by one volume step a frame and stops below 2.
void FadeMoveSound(Actor& hero) {
  hero.move_sound_volume -= 1.0f;
  if (hero.move_sound_volume < 2.0f)
    sound_stop(hero.move_sound);
  else
    sound_set_volume(hero.move_sound, RoundToInt(hero.move_sound_volume));
}

// After the finish the flyer coasts out: no keys, the engine dies away.
void CoastOut(Actor& hero) {
  FadeMoveSound(hero);
  sound_stop(hero.turn_sound);
}

// The engine sound at the volume its sound definition gives.
void SetFullEngineVolume(Actor& hero, const ActorType& type) {
  hero.move_sound_volume =
      static_cast<float>(sound_light_defs.SoundDefs.Read(type.move_sound_forward).volume);
  sound_set_volume(hero.move_sound, RoundToInt(hero.move_sound_volume));
}

void PlayEngineSounds(Actor& hero, const ActorType& type) {
  const HeroMotionState& m = hero_motion;
  if (m.hero_move_code > 0 && hero.move_sound_on == 0 && sound_exists(hero.move_sound)) {
    SetFullEngineVolume(hero, type);
    sound_play(hero.move_sound, kSoundLoop);
    hero.move_sound_on = 1;
  }
  if (m.hero_move_code > 0 && m.hero_move_state == 2 && hero.turn_sound_on == 0 &&
      sound_exists(hero.turn_sound)) {
    sound_play(hero.turn_sound, kSoundLoop);
    hero.turn_sound_on = 1;
  }
  if (m.hero_move_code == 0) {
    hero.move_sound_on = 0;
    FadeMoveSound(hero);
  }
  if (m.hero_move_state != 2) {
    hero.turn_sound_on = 0;
    sound_stop(hero.turn_sound);
  }
}

}  // namespace

void SilenceFlyerEngine(Actor& hero) {
  if (sound_exists(hero.move_sound)) sound_stop(hero.move_sound);
  SetFullEngineVolume(hero, actor_types.ActorTypes.Read(hero.actor_type));
  hero.move_sound_on = 0;
  if (sound_exists(hero.turn_sound)) sound_stop(hero.turn_sound);
}

void UpdateRaceControl() {
  if (world_values.scene_type != kSceneRace || race_values.race_countdown != 0 ||
      arrival.teleport_state != kTeleportNone || pause_menu.pause_menu_open != 0)
    return;
  Actor* hero = FindHero();
  if (!hero) return;
  if (race_values.race_finished != 0) {
    CoastOut(*hero);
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
  const float yaw = -static_cast<float>(m.camera_yaw_whole);

  if (key_held(kKeyW)) DriveHero(1, 1, yaw, 1.0f);
  // Backwards at half the step.
  if (key_held(kKeyS)) DriveHero(2, 1, yaw, -0.5f);
  if (key_held(kKeyA)) {
    m.hero_move_code = 3;
    m.hero_move_state = 2;
    m.hero_yaw += type.turn_speed;
    SpeedUpHero(c.actor_cam_speed_delta / 20.0f);
    BankLeft();
    MoveHero(yaw - 90.0f, m.hero_speed);
  }
  if (key_held(kKeyD)) {
    m.hero_move_code = 4;
    m.hero_move_state = 2;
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
  PlayEngineSounds(*hero, type);
}
