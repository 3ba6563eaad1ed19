#include "world/camera_clips.h"

#include <cmath>

#include "core/data_file.h"
#include "core/number_pools.h"
#include "core/random_geometry.h"
#include "core/vec3.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/camera_clips.h"
#include "platform/engine.h"
#include "scene/hero_start.h"

namespace {

constexpr float kArrivalMargin = 0.01f;
// An angle counts as reached within this much of the point's.
constexpr float kAngleTolerance = 0.2f * 1.22f;

// The point of that index, made the current element of the clip's points; null past the last.
const ClipPathPoint* PointAt(CameraClip& clip, int64_t index) {
  if (index < 0) return nullptr;
  const ClipPathPoint* point = clip.path_points.First();
  for (int64_t i = 0; point && i < index; ++i) point = clip.path_points.Next();
  return point;
}

// Within (-180, 180]: angles that differ by whole turns are the same direction.
float AngleDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float WrapAngle(float a) {
  const float w = std::fmod(a, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

// Sets off toward the point: its hold, its speed and, per axis, the short way round to its angles.
void SetOffToward(const ClipPathPoint& point) {
  ClipPlaybackState& p = clip_playback;
  ClipState& s = p.clip_state;
  s.hold = point.stay_on_point;
  s.speed = point.move_speed;
  for (int i = 0; i < 3; ++i)
    s.turn_rate[i] =
        static_cast<float>(CalcTurnDirection(RoundHalfEven(WrapAngle(s.cam_angles[i])),
                                             RoundHalfEven(WrapAngle(point.cam_angles[i])))) *
        p.clip_turn_speed;
}

void Fly(const ClipPathPoint& point, int64_t positions_arrived,
         const std::array<bool, 3>& angle_arrived, int64_t angles_arrived) {
  ClipState& s = clip_playback.clip_state;
  const int64_t camera = number_pools.clip_camera_number;
  s.speed += point.move_boost;
  if (positions_arrived < 3) {
    MoveToward3D(s.cam_position[0], s.cam_position[1], s.cam_position[2], point.cam_position[0],
                 point.cam_position[1], point.cam_position[2], s.speed);
    MoveCamera2(camera, s.cam_position[0], s.cam_position[1], s.cam_position[2], kSpaceWorld);
  }
  if (angles_arrived < 3) {
    for (int i = 0; i < 3; ++i)
      if (!angle_arrived[i]) s.cam_angles[i] += s.turn_rate[i];
    RotateCamera2(camera, s.cam_angles[0], s.cam_angles[1], s.cam_angles[2], kSpaceWorld);
  }
  const auto& look = point.cam_look_at;
  if (look[0] + look[1] + look[2] != 0.0f) CameraLookAt(camera, look[0], look[1], look[2]);
}

}  // namespace

void StartCameraClip(const std::string& clip_name) {
  CameraClip* clip = camera_clips.CameraClips.Find(clip_name);
  if (!clip) return;
  const ClipPathPoint* point = clip->path_points.First();
  if (!point) return;
  ClipPlaybackState& p = clip_playback;
  p.start_clip = clip_name;
  p.clip_playing = 1;
  // The hero, never created by a lookup: scene type 0 has none.
  const Actor& hero = actors.Actors.Read(actors.hero_actor_name);
  const float scale = world_values.world_scale;
  ClipState& state = p.clip_state;
  state.point_index = 0;
  state.hold = point->stay_on_point;
  state.cam_position = point->cam_position;
  state.cam_angles = point->cam_angles;
  state.hero_position = {hero.x / scale, hero.y / scale, hero.z / scale};
  // Nothing of an earlier clip carries over: its last speed would be this clip's first.
  state.speed = 0.0f;
  state.turn_rate = {0.0f, 0.0f, 0.0f};
  const int64_t camera = number_pools.clip_camera_number;
  CreateCamera(camera, 0, 0, 100, 100);
  MoveCamera2(camera, point->cam_position[0], point->cam_position[1], point->cam_position[2],
              kSpaceWorld);
  const auto& a = point->cam_angles;
  if (a[0] + a[1] + a[2] != 0.0f) RotateCamera(camera, a[0], a[1], a[2]);
  const auto& look = point->cam_look_at;
  if (look[0] + look[1] + look[2] != 0.0f) CameraLookAt(camera, look[0], look[1], look[2]);
  ++p.clips_started;
}

void UpdateCameraClip() {
  ClipPlaybackState& p = clip_playback;
  ClipState& s = p.clip_state;
  p.clip_turn_speed = 0.2f;
  CameraClip* clip = camera_clips.CameraClips.Find(p.start_clip);
  const ClipPathPoint* point = clip ? PointAt(*clip, s.point_index) : nullptr;
  // A clip that is gone, or a point past its end, has nowhere to fly: the view goes back.
  if (!point) {
    EndCameraClip();
    return;
  }
  int64_t positions_arrived = 0;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(s.cam_position[i] - point->cam_position[i]) < s.speed + kArrivalMargin)
      ++positions_arrived;
  std::array<bool, 3> angle_arrived{};
  int64_t angles_arrived = 0;
  for (int i = 0; i < 3; ++i) {
    angle_arrived[i] =
        std::fabs(AngleDifference(s.cam_angles[i], point->cam_angles[i])) < kAngleTolerance;
    if (angle_arrived[i]) ++angles_arrived;
  }
  const bool arrived = positions_arrived == 3 && angles_arrived == 3;
  if (arrived) s.hold = s.hold > 1 ? s.hold - 1 : 0;
  if ((arrived && s.hold == 0) || s.speed < 0.0f) {
    const Vec3 reached = point->cam_position;
    point = PointAt(*clip, ++s.point_index);
    if (!point) {
      EndCameraClip();
      return;
    }
    // Placed exactly on the point reached, and off to the next one.
    s.cam_position = reached;
    SetOffToward(*point);
  }
  Fly(*point, positions_arrived, angle_arrived, angles_arrived);
}

void EndCameraClip() {
  clip_playback.clip_playing = 0;
  FreeCamera(number_pools.clip_camera_number);
  const ClipState& s = clip_playback.clip_state;
  SetHeroStart(s.hero_position[0], s.hero_position[1], s.hero_position[2]);
  PlaceHeroAtStart();
}

void ScheduleStartClip(const std::string& clip_name, int64_t delay) {
  clip_playback.start_clip = clip_name;
  clip_playback.start_clip_delay = delay;
}

void CancelStartClip() { clip_playback.start_clip_delay = 0; }

void UpdateStartClip() {
  int64_t& delay = clip_playback.start_clip_delay;
  if (delay < 1) return;
  --delay;
  if (delay < 1) StartCameraClip(clip_playback.start_clip);
}
