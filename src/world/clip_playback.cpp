/*
 * Starts a camera clip by name. The clip's first path point seeds the shared clip state: its step,
 * wait frames, camera position and angles. The hero's position is stored as the return point. The
 * clip camera is created and placed on that point, and the screen effects get the clip flag and a
 * fade alpha of 255.
 */
#include "world/clip_playback.h"

#include "core/number_pools.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/camera_clips.h"
#include "model/screen_effects.h"
#include "platform/engine.h"

void StartCameraClip(const std::string& clip_name) {
  CameraClip* clip = camera_clips.CameraClips.Find(clip_name);
  if (!clip) return;
  const ClipPathPoint* point = clip->path_points.First();
  if (!point) return;
  screen_effects.clip_playing = 1;
  // The hero, never created by a lookup: scene type 0 has none.
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  const float scale = world_values.world_scale;
  ClipState& state = clip_playback.clip_state;
  // Step 0 is the first point, and its stay_on_point becomes the frames to wait there.
  state.step = 0;
  state.wait_frames = point->stay_on_point;
  state.cam_position = point->cam_position;
  state.cam_angles = point->cam_angles;
  // Divided by the world scale, so a scale of 2 and a hero at x 10 stores 5.
  state.hero_return = {hero.x / scale, hero.y / scale, hero.z / scale};
  const int64_t camera = number_pools.clip_camera_number;
  CreateCamera(camera, 0, 0, 100, 100);
  MoveCamera2(camera, point->cam_position[0], point->cam_position[1], point->cam_position[2], 0);
  const auto& a = point->cam_angles;
  // Only a nonzero angle sum turns the camera, so angles of 0, 0, 0 (or 90, -90, 0) leave its turn
  // as created.
  if (a[0] + a[1] + a[2] != 0.0f) RotateCamera(camera, a[0], a[1], a[2]);
  const auto& look = point->cam_look_at;
  if (look[0] + look[1] + look[2] != 0.0f) CameraLookAt(camera, look[0], look[1], look[2]);
  screen_effects.clip_fade_alpha = 255.0f;
}
