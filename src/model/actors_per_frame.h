// The per-frame step of the actors: the camera quake that explosions start, the hero's hover and
// footsteps, the lift that holds an idle actor, and the hero's measured and effective speed.
#pragma once

#include <cstdint>

struct ActorsFrameState {
  // The camera quake: explosions set the countdown and the amplitude.
  float quake_frames = 0.0f;
  float quake_strength = 0.0f;
  float quake_offset_x = 0.0f;  // the offsets of this frame
  float quake_offset_y = 0.0f;
  float quake_offset_z = 0.0f;
  int64_t hover_freeze_frames = 0;  // frames the hero's vertical move is held at 0
  float hover_average = 0.0f;       // the ground height under the hero from the last rays
  int64_t step_sound_countdown = 0;
  int64_t step_sound_interval = 0;
  float npc_idle_lift = 0.152f;  // upward move of an idle actor
  // hero_speed x hero_speed_factor of this frame; the race crash pushes the flyer by it.
  float hero_speed_effective = 0.0f;
  // The speed sampler: the hero's body in the last two frames, the frames and the distance
  // summed since hero_speed_avg was last worked out.
  float sample_x = 0.0f, sample_y = 0.0f, sample_z = 0.0f;
  float previous_x = 0.0f, previous_y = 0.0f, previous_z = 0.0f;
  int64_t sample_frames = 0;
  float sample_distance = 0.0f;
};
// Owner: actors/actors_per_frame, actors/camera_quake
inline ActorsFrameState actors_frame;
