#include "actors/walk_progress.h"

#include <cmath>

#include "actors/actor_log.h"
#include "core/number_text.h"
#include "model/data_model.h"

namespace {

// A second of frames; a walker that came less than this far toward its point in it (world units)
// made no way.
constexpr int64_t kStallFrames = 60;
constexpr float kLeastWay = 1.0f;
// A hunter this near its point (world units, across the ground) has come to it.
constexpr float kArrived = 10.0f;
// How far aside a hunter looks for a way round what stops it.
constexpr float kDetourReach = 100.0f;

// Counts the frames; true once a second has passed in which the actor came less than kLeastWay
// nearer (x, z) along the way it had from where the second began.
bool Stalled(Actor& a, float x, float z) {
  if (a.stall_frames == 0) {
    a.stall_x = a.x;
    a.stall_z = a.z;
  }
  if (++a.stall_frames < kStallFrames) return false;
  const float dx = x - a.stall_x, dz = z - a.stall_z;
  const float length = std::hypot(dx, dz);
  const float way =
      length > 0.0f ? ((a.x - a.stall_x) * dx + (a.z - a.stall_z) * dz) / length : 0.0f;
  a.stall_frames = 0;
  // Standing on the point is no way toward it either.
  if (length > 0.0f && way >= kLeastWay) {
    a.detour_side = 0;
    return false;
  }
  return true;
}

}  // namespace

std::string FileUnitsText(float x, float y, float z) {
  const float ws = world_values.world_scale;
  return FixedDecimals(x / ws, 2) + "," + FixedDecimals(y / ws, 2) + "," + FixedDecimals(z / ws, 2);
}

void ForgetStall(Actor& actor) {
  actor.stall_frames = 0;
  actor.detour_frames = 0;
  actor.detour_side = 0;
}

bool PatrolPointGivenUp(const std::string& name, Actor& actor, int64_t index, float x, float y,
                        float z) {
  if (!Stalled(actor, x, z)) return false;
  if (actor.round_cut_logged == 0 && actor.patrol_points.Size() > 1) {
    actor.round_cut_logged = 1;
    WriteActorLog(actor, "! " + name + " can't reach its patrol point " +
                             std::to_string(index + 1) + " at " + FileUnitsText(x, y, z) +
                             " : goes on to the next");
  }
  return true;
}

bool HuntWay(const std::string& name, Actor& actor, float& x, float& z) {
  const float dx = x - actor.x, dz = z - actor.z;
  // At the point there is no way left to make.
  if (std::hypot(dx, dz) < kArrived) {
    ForgetStall(actor);
    return true;
  }
  if (actor.detour_frames > 0) {
    --actor.detour_frames;
    const float length = std::hypot(dx, dz);
    if (length > 0.0f) {
      // Square to the way, on the side being tried.
      const float side = static_cast<float>(actor.detour_side);
      x = actor.x - dz / length * kDetourReach * side;
      z = actor.z + dx / length * kDetourReach * side;
    }
    return true;
  }
  if (!Stalled(actor, x, z)) return true;
  if (actor.detour_side == 0) {
    actor.detour_side = 1;
    actor.detour_frames = kStallFrames;
    return true;
  }
  if (actor.chase_given_up_logged == 0) {
    actor.chase_given_up_logged = 1;
    WriteActorLog(actor, "! " + name + " can't reach its hunt point at " +
                             FileUnitsText(x, actor.hunt_y, z) + " : gives up the chase");
  }
  ForgetStall(actor);
  return false;
}
