// The state of the camera clip being played: a scripted flight of the clip camera along the path
// points of a camera clip, after which the hero is put back where it stood; and the scene's start
// clip waiting for its delay.
#pragma once

#include <cstdint>
#include <string>

#include "core/vec3.h"

struct ClipState {
  Vec3 cam_position;
  Vec3 cam_angles;
  Vec3 hero_position;   // where the hero stood at the start, file units
  Vec3 turn_rate;       // degrees added per frame on each axis
  int64_t point_index;  // the path point flown to, from 0
  float speed;          // world units per frame
  int64_t hold;         // frames left to hold at the reached point
};

struct ClipPlaybackState {
  ClipState clip_state{};
  float clip_turn_speed = 0.2f;  // degrees per frame
  int8_t clip_playing = 0;
  // The clip playing, or the scene's start clip while it waits for its delay.
  std::string start_clip;
  int64_t start_clip_delay = 0;  // frames; the start clip plays when it runs out
  int64_t clips_started = 0;     // counts every clip started, for the letterbox
};
// Owner: world/camera_clips
inline ClipPlaybackState clip_playback;
