/*
 * Steering steps shared by the town walker, the dungeon droid and the race flyer. Each reads keys,
 * writes the shared hero_motion and returns nothing: a reset of the frame's movement with the
 * camera's whole-degree yaw, gun cooling and sprint that spend the hero's energy, a jump started
 * on a key release, taking the object the catch ray marked, and the camera roll shift stepped
 * toward a limit either way. Callers set their order within the frame.
 */
#include "game/hero_control_common.h"

#include "actors/carried_object.h"
#include "actors/hero.h"
#include "game/player_control.h"
#include "model/defs/actor_types.h"
#include "model/engine_config.h"
#include "model/pick_rays.h"
#include "model/player_control.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/scan_codes.h"
#include "platform/system.h"
#include "services/sound_playback.h"

void BeginGroundSteering(int64_t pitch_limit) {
  HeroMotionState& m = hero_motion;
  LimitHeroPitch(pitch_limit);
  m.hero_move_state = 0;
  m.hero_move_x = m.hero_move_y = m.hero_move_z = 0.0f;
  m.hero_roll = 0.0f;
  m.camera_yaw_whole = MainCameraYawWhole();
  // Only one turn is added, so -30 becomes 330.
  if (m.camera_yaw_whole < 0) m.camera_yaw_whole += 360;
}

void CoolGunsOnKey(const Actor& hero) {
  HeroMotionState& m = hero_motion;
  // Cleared on every call, so a frame without R or without energy gets no extra cooling.
  m.hero_gun_cooling = 0.0f;
  if (!key_held(kKeyR) || hero.energy <= 0.0f) return;
  SpendHeroEnergy(engine_config.energy_gun_temper_fall_speed);
  m.hero_gun_cooling = -engine_config.add_gun_temper_fall_spd;
}

void SprintOnKey(const Actor& hero) {
  HeroMotionState& m = hero_motion;
  const EngineConfig& c = engine_config;
  // Energy is tested before it is spent, so any energy above zero still buys one more sprint
  // frame; on release both additions drop back to zero.
  if ((key_held(kLeftShift) || key_held(kRightShift)) && hero.energy > 0.0f) {
    m.sprint_speed_limit_add = c.sprint_add_actor_cam_speed_limit;
    m.sprint_climb_add = c.sprint_add_actor_cam_speed_up;
    SpendHeroEnergy(c.energy_sprint_fall_speed);
  } else {
    m.sprint_speed_limit_add = 0.0f;
    m.sprint_climb_add = 0.0f;
  }
}

void JumpOnKey(const Actor& hero, bool with_sound) {
  HeroMotionState& m = hero_motion;
  // The release is taken also during a jump, so that it is ignored rather than kept for later.
  if (!key_released(kCapsLock) || m.hero_jump_frames > 0) return;
  const ActorType* type = actor_types.ActorTypes.Find(hero.actor_type);
  // Without a found actor type the strength and the frame count are 0, so the next release can
  // start a jump again.
  m.hero_jump_strength = type ? type->jump_time : 0;
  // Twice the type's jump_time: a jump_time of 10 runs 20 frames.
  m.hero_jump_frames = 2 * m.hero_jump_strength;
  if (!with_sound || !type || type->snd_jump_up.Empty()) return;
  // The loop counts the pick down: with three sounds, a pick of 1 skips the first name and plays
  // the second.
  int64_t pick = rand_upto(type->snd_jump_up.Size() - 1);
  for (const std::string& name : type->snd_jump_up) {
    if (pick-- > 0) continue;
    PlayNamedSound3D(name, hero.x, hero.y, hero.z, 0);
    break;
  }
}

void TakeObjectOnKey(const Actor& hero) {
  const PickRaysState& r = pick_rays;
  // With an object already carried, F takes nothing more.
  if (!key_released(kKeyF) || hero.carried_entity != 0 || r.catch_target_valid != 1) return;
  // The catch ray ran up to six frames ago: the object may have been freed since.
  const int64_t entity = r.catch_target_entity;
  if (IsEntity(entity)) CatchHeroObject(entity);
}

void BankLeft() {
  const EngineConfig& c = engine_config;
  // A step is added while the shift is still below the maximum, so it can pass it by less than one
  // step: with a maximum of 10 and a step of 3 it goes 9, then 12.
  if (hero_motion.hero_roll_shift < c.actor_cam_shift_max_angle_z)
    hero_motion.hero_roll_shift += c.actor_cam_shift_angle_z;
}

void BankRight() {
  const EngineConfig& c = engine_config;
  // The mirror of BankLeft, toward the negative maximum.
  if (hero_motion.hero_roll_shift > -c.actor_cam_shift_max_angle_z)
    hero_motion.hero_roll_shift -= c.actor_cam_shift_angle_z;
}
