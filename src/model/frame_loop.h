// The frame loop's own values: the exit flag, the first automatic save, the pick and aim rays,
// the input of the frame and the frame-rate figures.
#pragma once

#include <cstdint>
#include <string>

// The values of exit_flag.
inline constexpr int64_t kExitNone = 0;         // the loop runs on
inline constexpr int64_t kExitLeave = 1;        // leave at the end of this pass
inline constexpr int64_t kExitRespawn = 2;      // the hero is dead: respawn
inline constexpr int64_t kExitReleaseWait = 3;  // wait for the left button to be let go

struct FrameLoopState {
  int64_t exit_flag = kExitNone;  // one of the kExit values
  // The first automatic save after a game start.
  int64_t auto_save_pending = 0;
  int64_t auto_save_countdown = 0;

  // Pick rays, every seventh pass.
  int64_t pick_ray_countdown = 0;  // 6 down to -1
  int64_t pick_hit_entity = 0;     // what the catch ray hit; negative = nothing
  float catch_distance = 0.0f;
  int64_t catch_target_valid = 0;  // a movable body within reach of the gravity catcher
  int64_t catch_target_entity = 0;
  std::string picked_object_type;  // of the placed object hit; empty when none
  int64_t pick_entity = 0;         // the catch ray's hit, for the activation target
  int64_t aim_ray_entity = 0;
  int64_t aimed_turret_entity = 0;  // the living turret the aim ray hit last
  int64_t aimed_turret_timer = 0;   // frames it stays marked
  float pick_orbit_x = 0.0f;        // circles the origin so the catch ray scans around the view
  float pick_orbit_y = 0.0f;

  // Input of the frame.
  float mouse_pos_x = 0.0f;
  float mouse_pos_y = 0.0f;
  int64_t mouse_left_button = 0;
  int64_t mouse_right_button = 0;
  int64_t mouse_middle_button = 0;
  int64_t mouse_wheel_delta = 0;
  int64_t battle_camera_free = 0;
  int64_t battle_alt_held = 0;  // 1 while an Alt key is held in a battle scene
  int64_t escape_released = 0;  // Escape went up this frame (the key test takes the release once)

  // Frame-rate figures, kept for the shutdown's line.
  int64_t render_rate = 0;  // what the engine's render call returned
  int64_t fps_average = 0;  // the engine's average frame rate, rounded
  int64_t fps_min = 99999;
  int64_t fps_min_warmup = 555;  // frames before fps_min starts to follow the frame rate
  int64_t low_fps_warmup = 0;
  int64_t low_fps_frames = 0;
};
// Owner: game/
inline FrameLoopState frame_loop;
