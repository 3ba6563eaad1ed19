// Camera picks: a ray from a camera through a screen pixel, tested against what the player sees
// there: visible entities (and hidden ones a static geometry draws in their place) whose pick mask
// shares a bit with the asked mask, by their mesh triangles (by their bounds when the mesh has
// none), whether or not they have a body.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "platform/engine/internal.h"

using namespace kengine;

namespace {

// Ray parameters where the ray is inside the box; false when it misses.
bool RayBox(Vec3 o, Vec3 d, const Bounds& b, float& enter, float& leave) {
  enter = -std::numeric_limits<float>::infinity();
  leave = std::numeric_limits<float>::infinity();
  const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    float pad = 1e-4f * std::max(1.0f, hi[i] - lo[i]);
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < lo[i] - pad || origin[i] > hi[i] + pad) return false;
      continue;
    }
    float t0 = (lo[i] - pad - origin[i]) / dir[i], t1 = (hi[i] + pad - origin[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  return enter <= leave && leave >= 0;
}

// Nearest hit of the ray with the mesh's triangles, both sides; false when none.
bool RayTriangles(Vec3 o, Vec3 d, const MeshData& mesh, float& nearest) {
  bool found = false;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3& a = mesh.positions[mesh.indices[i]];
    Vec3 e1 = mesh.positions[mesh.indices[i + 1]] - a, e2 = mesh.positions[mesh.indices[i + 2]] - a;
    Vec3 p = Cross(d, e2);
    float det = Dot(e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    float inv = 1.0f / det;
    Vec3 s = o - a;
    float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    Vec3 q = Cross(s, e1);
    float v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) continue;
    float t = Dot(e2, q) * inv;
    if (t >= 0 && (!found || t < nearest)) {
      nearest = t;
      found = true;
    }
  }
  return found;
}

}  // namespace

int64_t CameraPick(int64_t camera, float screen_x, float screen_y, int64_t pick_mask) {
  EngineModel& s = engine_model();
  s.pick = {-1.0e9f, -1.0e9f, -1.0e9f};
  const CameraRecord* c = FindIn(s.cameras, camera);
  if (!c) return -1;
  float vx = c->viewport_x / 100 * static_cast<float>(s.screen_width);
  float vy = c->viewport_y / 100 * static_cast<float>(s.screen_height);
  float vw = c->viewport_w / 100 * static_cast<float>(s.screen_width);
  float vh = c->viewport_h / 100 * static_cast<float>(s.screen_height);
  if (vw <= 0 || vh <= 0) return -1;
  float u = (screen_x - vx) / vw * 2 - 1, v = 1 - (screen_y - vy) / vh * 2;
  float tan_half = std::tan(c->fov * kDegToRad / 2);
  WorldTransform view = world_transform(MakeHandle(EngineKind::kCamera, camera));
  Vec3 origin = view.position;
  Vec3 dir = Normalized(Rotate(view.rotation, {u * tan_half * vw / vh, v * tan_half, -1}));

  float best = c->far_clip > 0 ? c->far_clip : std::numeric_limits<float>::infinity();
  int64_t hit = -1;
  for (const auto& [number, e] : s.entities) {
    if ((e.pick_mask & pick_mask) == 0 || (e.hidden && !e.batched) || !e.mesh) continue;
    WorldTransform w = world_transform(MakeHandle(EngineKind::kEntity, number));
    if (w.scale.x == 0 || w.scale.y == 0 || w.scale.z == 0) continue;
    // In the mesh's own space the ray keeps its parameter, so hits compare as world distances.
    Quat back = Conjugate(w.rotation);
    Vec3 o = DivEach(Rotate(back, origin - w.position), w.scale);
    Vec3 d = DivEach(Rotate(back, dir), w.scale);
    float enter, leave;
    if (!RayBox(o, d, e.mesh->bounds, enter, leave) || std::max(enter, 0.0f) >= best) continue;
    float t = std::max(enter, 0.0f);
    if (!e.mesh->indices.empty() && !RayTriangles(o, d, *e.mesh, t)) continue;
    if (t < best) {
      best = t;
      hit = number;
    }
  }
  if (hit >= 0) s.pick = origin + dir * best;
  return hit;
}
