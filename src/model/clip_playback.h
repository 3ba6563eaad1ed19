// The state of the camera clip being played: a scripted flight of the clip camera along the path
// points of a camera clip, after which the hero is put back where it stood.
#pragma once

#include <array>
#include <cstdint>

struct ClipState {
  int64_t step;         // step counter toward the current point
  int64_t wait_frames;  // frames to hold at the point
  std::array<float, 3> cam_position;
  std::array<float, 3> cam_angles;
  std::array<float, 3> hero_return;  // file units
};

struct ClipPlaybackState {
  ClipState clip_state{};
};
inline ClipPlaybackState clip_playback;
