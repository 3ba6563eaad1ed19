#include "actors/fall_guard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/actor_log.h"
#include "actors/hero_motion.h"
#include "actors/walk_progress.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/defs/actor_types.h"
#include "model/game_start.h"
#include "platform/engine.h"
#include "services/scene_bounds.h"

namespace {

constexpr int64_t kAbsolute = 0;
// A body at most this many of its heights above something stands on it.
constexpr float kSupportReach = 3.0f;
constexpr float kMinReach = 10.0f;
constexpr int64_t kTrail = 8;

// Whether a ray down from the point meets something below it (a ray that starts inside a body
// does not count).
bool StandsOn(int64_t body, float x, float y, float z, float reach) {
  return RayCollideExcept(x, y, z, x, y - reach, z, body, -1) >= 0 && PickY() < y;
}

float Width(const Actor& a) { return 2.0f * EntityBoundingBox(a.phys_entity, kBoxMaxX); }

// Whether the point has something under it a body's width all round, so that a body put back
// there does not drop over the same edge at once: five rays.
bool SafeAt(const Actor& a, float x, float y, float z) {
  const float width = Width(a);
  const float reach = std::max(a.body_height * kSupportReach, kMinReach);
  const float around[5][2] = {{0, 0}, {width, 0}, {-width, 0}, {0, width}, {0, -width}};
  for (const auto& d : around)
    if (!StandsOn(a.phys_entity, x + d[0], y, z + d[1], reach)) return false;
  return true;
}

void TakeSafePoint(Actor& a, float x, float y, float z) {
  a.safe_x = x;
  a.safe_y = y;
  a.safe_z = z;
  a.has_safe_point = 1;
}

// A body that hovers has no ground the engine knows of: where it stands safely is looked for
// whenever it has come half a width from the point noted.
void NoteHoverSafePoint(Actor& a) {
  const int64_t body = a.phys_entity;
  const float x = EntityX(body), y = EntityY(body), z = EntityZ(body);
  const float width = Width(a);
  if (a.has_safe_point != 0 && std::fabs(x - a.safe_x) < width / 2 &&
      std::fabs(y - a.safe_y) < width / 2 && std::fabs(z - a.safe_z) < width / 2)
    return;
  if (SafeAt(a, x, y, z)) TakeSafePoint(a, x, y, z);
}

// A walker notes its way while it stands on the ground, and only when it leaves the ground (a
// jump, an edge, a push) looks for the newest point of it that is safe: walkers that keep to the
// ground cast no rays at all.
void NoteWalkerSafePoint(Actor& a) {
  const int64_t body = a.phys_entity;
  const bool on_ground = EntityGround(body) >= 0;
  const float x = EntityX(body), y = EntityY(body), z = EntityZ(body);
  if (on_ground) {
    const float half = Width(a) / 2;
    const float* newest = a.ground_trail[(a.ground_trail_next + kTrail - 1) % kTrail];
    if (a.ground_trail_count == 0 || std::fabs(x - newest[0]) >= half ||
        std::fabs(y - newest[1]) >= half || std::fabs(z - newest[2]) >= half) {
      float* slot = a.ground_trail[a.ground_trail_next];
      slot[0] = x;
      slot[1] = y;
      slot[2] = z;
      a.ground_trail_next = (a.ground_trail_next + 1) % kTrail;
      a.ground_trail_count = std::min(a.ground_trail_count + 1, kTrail);
    }
  } else if (a.on_ground != 0) {
    for (int64_t k = 1; k <= a.ground_trail_count; ++k) {
      const float* p = a.ground_trail[(a.ground_trail_next + kTrail - k) % kTrail];
      if (SafeAt(a, p[0], p[1], p[2])) {
        TakeSafePoint(a, p[0], p[1], p[2]);
        break;
      }
    }
    a.ground_trail_count = 0;
  }
  a.on_ground = on_ground ? 1 : 0;
}

// The hero is put back at rest: a flyer that kept its drift would leave the ground again at once.
void PutBack(const std::string& name, Actor& a, bool hero) {
  const int64_t body = a.phys_entity;
  if (a.has_safe_point == 0) {
    const float ws = world_values.world_scale;
    a.safe_x = hero_start.hero_start_x * ws;
    a.safe_y = hero_start.hero_start_y * ws;
    a.safe_z = hero_start.hero_start_z * ws;
  }
  WriteActorLog(a, "! " + name + " fell out of the scene at " +
                       FileUnitsText(EntityX(body), EntityY(body), EntityZ(body)) +
                       " : put back at " + FileUnitsText(a.safe_x, a.safe_y, a.safe_z));
  MoveEntity2(body, a.safe_x, a.safe_y, a.safe_z, kAbsolute);
  if (hero) StopHero();
  a.x = a.safe_x;
  a.y = a.safe_y;
  a.z = a.safe_z;
  a.ground_trail_count = 0;
  a.on_ground = 0;
}

bool Hovers(const Actor& a, bool hero) {
  const ActorType* type = actor_types.ActorTypes.Find(a.actor_type);
  return hero && type && type->smart_terrain == 1;
}

}  // namespace

void CatchFallenActors() {
  const float level = SceneFallLevel();
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); Actor* a = all.Next();) {
    if (!IsEntity(a->phys_entity)) continue;
    const bool hero = all.CurrentKey() == actors.hero_actor_name;
    if (!hero && !(a->life > 0.0f)) continue;
    if (!(EntityY(a->phys_entity) >= level))
      PutBack(all.CurrentKey(), *a, hero);
    else if (Hovers(*a, hero))
      NoteHoverSafePoint(*a);
    else
      NoteWalkerSafePoint(*a);
  }
}
