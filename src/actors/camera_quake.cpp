/*
 * Holds the quake's frames and amplitude, which the hero's movement reads each frame as offsets.
 * StartCameraQuake sets both values, and ShakeCameraQuake then spends them one frame at a time.
 */
#include "actors/camera_quake.h"

#include "core/random_geometry.h"
#include "model/actors_per_frame.h"
#include "model/engine_config.h"

void StartCameraQuake(float frames, float strength) {
  actors_frame.quake_frames = frames;
  actors_frame.quake_strength = strength;
}

void ShakeCameraQuake() {
  ActorsFrameState& f = actors_frame;
  f.quake_offset_x = f.quake_offset_y = f.quake_offset_z = 0.0f;
  // A quake started with 3 frames shakes on two frames only, since 1 left stops it.
  if (!(f.quake_frames > 1.0f)) return;
  f.quake_frames -= 1.0f;
  f.quake_offset_x = RollSignedFloat(f.quake_strength);
  f.quake_offset_y = RollSignedFloat(f.quake_strength);
  f.quake_offset_z = RollSignedFloat(f.quake_strength);
  if (engine_config.actor_quake_rate_fall != 0.0f)
    f.quake_strength /= engine_config.actor_quake_rate_fall;
}
