// Camera clips: scripted camera flights through a list of path points, with black bars at the top
// and bottom of the screen and a darkening that changes point by point.
#pragma once

#include <cstdint>
#include <string>

#include "core/containers.h"
#include "core/vec3.h"

struct ClipPathPoint {
  Vec3 cam_position;  // world units (file units x the world scale)
  Vec3 cam_angles;
  Vec3 cam_look_at;  // world units; a sum of 0: no look-at
  float shadow_spd;  // added to the screen darkness every frame
  float move_speed;
  float move_boost;
  int64_t stay_on_point;  // frames
};

struct CameraClip {
  int8_t receive_damage;  // kept; nothing reads it
  std::string sound;      // kept; nothing reads it
  List<ClipPathPoint> path_points;
};

struct CameraClipsState {
  Map<CameraClip> CameraClips;
  // Each black bar of a playing clip is the screen height divided by this.
  float frame_spr_height_rate = 0.0f;
};
// Owner: defs/camera_clips
inline CameraClipsState camera_clips;
