#include "actors/patrol_points.h"

#include <algorithm>

#include "actors/actor_update.h"
#include "actors/walk_progress.h"
#include "core/data_file.h"
#include "core/log.h"
#include "core/random_geometry.h"
#include "model/actors.h"
#include "model/data_model.h"
#include "platform/engine.h"

namespace {

constexpr float kPatrolStep = 0.12f;

// The patrol point of the index; an index outside the path (a one-point path turning round)
// means its nearest end.
const PatrolPoint& PatrolPointAt(List<PatrolPoint>& points, int64_t& index) {
  index = std::clamp<int64_t>(index, 0, points.Size() - 1);
  int64_t i = 0;
  points.Reset();
  while (PatrolPoint* point = points.Next()) {
    if (i++ == index) return *point;
  }
  return *points.Last();
}

}  // namespace

void SetActorPatrolPoints(const std::string& name, const std::string& points, int64_t start,
                          int64_t direction) {
  Actor* actor = actors.Actors.Find(name);
  if (!actor) return;
  const float ws = world_values.world_scale;
  const int64_t count = CountFields(points, ";");
  for (int64_t i = 1; i <= count; ++i) {
    const std::string point = TextField(points, i, ";");
    actor->patrol_points.Append() = {FloatField(point, 1) * ws, FloatField(point, 2) * ws,
                                     FloatField(point, 3) * ws};
  }
  // The walk indexes the path by it: it must name a point.
  if (start < 0 || start >= actor->patrol_points.Size()) {
    WriteLog("! Patrol start " + std::to_string(start) + " outside the path of actor " + name +
             " !");
    start = 0;
  }
  actor->patrol_index = start;
  actor->patrol_dir = static_cast<int8_t>(direction);
}

void Patrol(const std::string& name, Actor& actor) {
  List<PatrolPoint>& points = actor.patrol_points;
  int64_t index = actor.patrol_index;
  PatrolPoint point = PatrolPointAt(points, index);
  float x = actor.x, y = actor.y, z = actor.z;
  MoveToward3D(x, y, z, point.x, point.y, point.z, kPatrolStep);
  // A point the walker makes no way toward (a prop in the way, a point its body never covers)
  // counts as reached after a second, so the round goes on.
  if (IsPointInEntityBox(actor.model_entity, point.x, point.y, point.z) != 0 ||
      PatrolPointGivenUp(name, actor, index, point.x, point.y, point.z)) {
    ForgetStall(actor);
    index += actor.patrol_dir;
    if (index > points.Size() - 1) {
      actor.patrol_dir = -1;
      index -= 2;
    }
    if (index < 0) {
      actor.patrol_dir = 1;
      index = 1;
    }
    point = PatrolPointAt(points, index);
  }
  actor.patrol_index = index;
  UpdateActor(name, x, y, z, 0.0f, 0.0f, 0.0f, kActorWalkTo);
  EntityLookAt(actor.model_entity, point.x, EntityY(actor.model_entity), point.z);
}
