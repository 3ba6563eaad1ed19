/*
 * Fills the shared hero_motion record from the player's keys and mouse. It keeps the pitch within
 * a limit, grows the speed up to hero_speed_limit, and adds horizontal steps at a heading and
 * vertical rise and sink steps, scaled by the engine configuration.
 */
#include "game/player_control.h"

#include <algorithm>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "model/data_model.h"
#include "model/engine_config.h"
#include "model/player_control.h"
#include "platform/engine.h"

int64_t MainCameraYawWhole() { return RoundHalfEven(CameraYaw(number_pools.main_camera_number)); }

void LimitHeroPitch(int64_t limit) {
  // A negative limit becomes 0, which holds the pitch at 0 and keeps std::clamp's low bound from
  // passing its high bound.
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
  // The speed grows before the step is taken, so the step already uses the new speed: at speed 2,
  // delta 1, hero_speed_factor 1.5 and scale 1, the step is 3 × 1.5 = 4.5.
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
