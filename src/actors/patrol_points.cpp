#include "actors/patrol_points.h"

#include "core/data_file.h"
#include "core/log.h"
#include "model/actors.h"
#include "model/data_model.h"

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
