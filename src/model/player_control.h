// The player's control of the hero: the movement request the keys and the mouse write each frame
// (the hero movement record) and the view angles. Control never moves an entity itself; the actor
// update damps the request and applies it later in the same frame.
#pragma once

#include <cstdint>

struct HeroMotionState {
  // View angles in degrees; the scene load sets them with the hero start.
  float hero_pitch = 0.0f;
  float hero_yaw = 0.0f;
  float hero_roll = 0.0f;
  float hero_roll_shift = 0.0f;  // added camera roll while strafing
  // The movement requested this frame, world units.
  float hero_move_x = 0.0f;
  float hero_move_y = 0.0f;
  float hero_move_z = 0.0f;
  int64_t hero_move_state = 0;  // 0 idle, 1 straight, 2 sideways or turning, 3 both
  int8_t hero_move_code = 0;    // 0 none, 1 forward, 2 back, 3 left, 4 right, 5 up, 6 down
  int64_t strafe_angle = 0;     // added to the dungeon droid's direction: -90 left, +90 right
  float hero_speed = 0.0f;
  float hero_speed_avg = 0.0f;          // distance per frame over the last 5 frames
  int64_t hero_speed_limit = 0;         // the input step works it out each frame
  float sprint_speed_limit_add = 0.0f;  // what sprinting adds to the limit
  float sprint_climb_add = 0.0f;        // what sprinting adds to rising and takes from sinking
  int64_t camera_yaw_whole = 0;         // the main camera's yaw, whole degrees, taken each frame
  float mouse_turn_x = 0.0f;            // horizontal mouse movement of this frame, mouse units
  // Where the actor update holds the hero while a town window is open or a lift carries it.
  float hero_anchor_x = 0.0f;
  float hero_anchor_y = 0.0f;
  float hero_anchor_z = 0.0f;
  // 1 while a lift carries the hero: the actor update holds it at the anchor then too.
  int64_t hero_attached_to_object = 0;
  // The running jump: frames of lift left, and frames before the hover takes the hero again.
  int64_t hero_jump_strength = 0;
  int64_t hero_jump_frames = 0;
  float hero_crouch_offset = 0.0f;  // camera height offset while crouching in town
  float hero_gun_cooling = 0.0f;    // extra heat change of the guns this frame
  // Set by explosions: frames the hero is out of control, and the largest random spin, applied
  // once.
  int64_t hero_lose_control_frames = 0;
  int64_t hero_spin_angle = 0;
};
// Owner: actors/, game/
inline HeroMotionState hero_motion;
