// The frame loop: one pass per displayed frame until exit_flag is 1, then the shutdown follows.
// Every pass runs the same steps in a fixed order; several steps publish values that later steps
// of the same frame read, and the world keeps running while menus and windows are open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FrameLoopState {
  // 0 run; 1 leave at the end of this pass; 2 hero dead, respawn; 3 wait for the mouse button.
  int64_t exit_flag = 0;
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

  // Frame-rate figures, kept for the shutdown's line.
  int64_t render_rate = 0;  // what the engine's render call returned
  int64_t fps_average = 0;  // the engine's average frame rate, rounded
  int64_t fps_min = 99999;
  int64_t fps_min_warmup = 555;  // frames before fps_min starts to follow the frame rate
  int64_t low_fps_warmup = 0;
  int64_t low_fps_frames = 0;
};
extern FrameLoopState frame_loop;

// Frames of the countdown a game start gives the first automatic save.
inline constexpr int64_t kAutoSaveDelay = 250;

// Runs passes until exit_flag is 1 at the end of one. A close request of the main window and the
// last pass of --frames set it.
void RunFrameLoop();
// One pass of the loop, without the pass counting of the platform.
void RunFramePass();

// Starts the camera clip of that name from its first path point; a name CameraClips does not
// hold, or a clip without points, starts nothing.
void StartCameraClip(const std::string& clip_name);

// Test hook: while set, every step of a pass appends its name here. Normal runs leave it null.
inline std::vector<std::string>* frame_step_recorder = nullptr;
