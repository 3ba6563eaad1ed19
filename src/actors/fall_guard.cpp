#include "actors/fall_guard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/hero_motion.h"
#include "actors/walk_progress.h"
#include "core/log.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "model/game_start.h"
#include "platform/engine.h"
#include "services/scene_bounds.h"

namespace {

constexpr int64_t kAbsolute = 0;
// A body at most this many of its heights above something stands on it.
constexpr float kSupportReach = 3.0f;
constexpr float kMinReach = 10.0f;

// Whether a ray down from the point meets something below it (a ray that starts inside a body
// does not count).
bool StandsOn(int64_t body, float x, float y, float z, float reach) {
  return RayCollideExcept(x, y, z, x, y - reach, z, body, -1) >= 0 && PickY() < y;
}

// Where the body stands with something under it a body's width all round, so that a body put back
// there does not drop over the same edge at once.
void NoteSafePoint(Actor& a) {
  const int64_t body = a.phys_entity;
  const float x = EntityX(body), y = EntityY(body), z = EntityZ(body);
  const float width = 2.0f * EntityBoundingBox(body, kBoxMaxX);
  // Within half a width of the point already noted, that one serves.
  if (a.has_safe_point != 0 && std::fabs(x - a.safe_x) < width / 2 &&
      std::fabs(y - a.safe_y) < width / 2 && std::fabs(z - a.safe_z) < width / 2)
    return;
  const float reach = std::max(a.body_height * kSupportReach, kMinReach);
  const float around[5][2] = {{0, 0}, {width, 0}, {-width, 0}, {0, width}, {0, -width}};
  for (const auto& d : around)
    if (!StandsOn(body, x + d[0], y, z + d[1], reach)) return;
  a.safe_x = x;
  a.safe_y = y;
  a.safe_z = z;
  a.has_safe_point = 1;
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
  WriteLog("! " + name + " fell out of the scene at " +
           FileUnitsText(EntityX(body), EntityY(body), EntityZ(body)) + " : put back at " +
           FileUnitsText(a.safe_x, a.safe_y, a.safe_z));
  MoveEntity2(body, a.safe_x, a.safe_y, a.safe_z, kAbsolute);
  if (hero) StopHero();
  a.x = a.safe_x;
  a.y = a.safe_y;
  a.z = a.safe_z;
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
    else
      NoteSafePoint(*a);
  }
}
