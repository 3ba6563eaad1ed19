// The shots of a droid battle waiting to leave their guns, and the shot camera that follows one of
// them.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"

// One queued shot of a unit's weapon slot.
struct PendingShot {
  int64_t shooter;  // unit number
  int64_t slot;     // weapon slot 0 ... 2
  int64_t delay;    // frames until the shot leaves
  int64_t target;   // unit number
  int8_t camera;    // 1: show this shot through the shot camera
};

struct ShotCameraState {
  int8_t active = 0;  // 1 while the camera follows a shot
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float add_height = 0.0f;
  std::string shot;  // key of the followed shot in Shots
  // Where the camera looks: the shot while it flies, then where it was last.
  float look_x = 0.0f;
  float look_y = 0.0f;
  float look_z = 0.0f;
  int64_t end_frames = 0;  // frames left once the shot has ended
};

struct BattleShotsState {
  List<PendingShot> PendingShots;
  ShotCameraState shot_camera_state;
};
// Owner: battle/
inline BattleShotsState battle_shots;
