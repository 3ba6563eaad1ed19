#include "actors/fall_guard.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "core/number_text.h"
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

std::string FileUnits(float x, float y, float z) {
  const float ws = world_values.world_scale;
  return FixedDecimals(x / ws, 2) + "," + FixedDecimals(y / ws, 2) + "," + FixedDecimals(z / ws, 2);
}

// Where the body stands on something below it (a ray that starts inside a body does not count).
void NoteSafePoint(Actor& a) {
  const int64_t body = a.phys_entity;
  const float x = EntityX(body), y = EntityY(body), z = EntityZ(body);
  const float reach = std::max(a.body_height * kSupportReach, kMinReach);
  if (RayCollideExcept(x, y, z, x, y - reach, z, body, -1) < 0 || !(PickY() < y)) return;
  a.safe_x = x;
  a.safe_y = y;
  a.safe_z = z;
  a.has_safe_point = 1;
}

void PutBack(const std::string& name, Actor& a) {
  const int64_t body = a.phys_entity;
  if (a.has_safe_point == 0) {
    const float ws = world_values.world_scale;
    a.safe_x = hero_start.hero_start_x * ws;
    a.safe_y = hero_start.hero_start_y * ws;
    a.safe_z = hero_start.hero_start_z * ws;
  }
  WriteLog("! " + name + " fell out of the scene at " +
           FileUnits(EntityX(body), EntityY(body), EntityZ(body)) + " : put back at " +
           FileUnits(a.safe_x, a.safe_y, a.safe_z));
  MoveEntity2(body, a.safe_x, a.safe_y, a.safe_z, kAbsolute);
  a.x = a.safe_x;
  a.y = a.safe_y;
  a.z = a.safe_z;
}

}  // namespace

void CatchFallenActors() {
  if (!SceneHasBounds()) return;
  const float level = SceneFallLevel();
  Map<Actor>& all = actors.Actors;
  for (all.Reset(); Actor* a = all.Next();) {
    if (!IsEntity(a->phys_entity)) continue;
    const bool hero = all.CurrentKey() == actors.hero_actor_name;
    if (!hero && !(a->life > 0.0f)) continue;
    if (!(EntityY(a->phys_entity) >= level))
      PutBack(all.CurrentKey(), *a);
    else
      NoteSafePoint(*a);
  }
}
