/*
 * Setters over the shared hero_motion record, so that code outside the player control can change
 * the hero's view, hold point, movement and loss of control. CarryHeroOnLift is HoldHeroAt with
 * the attached flag raised, and ReleaseHeroFromLift lowers that flag.
 */
#include "actors/hero_motion.h"

#include "model/engine_config.h"
#include "model/player_control.h"

void SetHeroView(float pitch, float yaw, float roll) {
  HeroMotionState& m = hero_motion;
  m.hero_pitch = pitch;
  m.hero_yaw = yaw;
  m.hero_roll = roll;
}

void HoldHeroAt(float x, float y, float z) {
  HeroMotionState& m = hero_motion;
  m.hero_anchor_x = x;
  m.hero_anchor_y = y;
  m.hero_anchor_z = z;
}

void CarryHeroOnLift(float x, float y, float z) {
  hero_motion.hero_attached_to_object = 1;
  HoldHeroAt(x, y, z);
}

void ReleaseHeroFromLift() { hero_motion.hero_attached_to_object = 0; }

void StopHero() {
  HeroMotionState& m = hero_motion;
  m.hero_move_state = 0;
  m.hero_move_x = m.hero_move_y = m.hero_move_z = 0.0f;
  m.hero_roll = 0.0f;
  m.strafe_angle = 0;
}

void ThrowHeroOutOfControl() {
  HeroMotionState& m = hero_motion;
  m.hero_lose_control_frames = engine_config.actor_exp_losecontrol_time;
  m.hero_spin_angle = engine_config.actor_exp_losecontrol_ang;
}
