/*
 * Reads the walk a path search stored target-first, counting points from the start end, so point 0
 * is the buffer's last element.
 */
#include "battle/NewFindPath/path_buffer.h"

namespace {

// Point i from the start end sits at the buffer's tail; nullptr outside the walk.
const PathPoint* PointFromStart(const PathBuffer& buffer, int64_t i) {
  int64_t count = static_cast<int64_t>(buffer.points.size());
  if (i < 0 || i >= count) return nullptr;
  // With 4 points, point 0 is element 3 and point 3 is element 0, the target.
  return &buffer.points[static_cast<size_t>(count - 1 - i)];
}

}  // namespace

int64_t GetPathPointCount(const PathBuffer& buffer, std::string_view caller) {
  if (buffer.points.empty()) return -1;
  return static_cast<int64_t>(buffer.points.size());
}

int64_t GetPathPointX(const PathBuffer& buffer, int64_t i) {
  const PathPoint* point = PointFromStart(buffer, i);
  // The value is cut to 16 bits and taken as signed, so 70000 reads as 4464.
  return point ? static_cast<int16_t>(point->x) : -1;
}

int64_t GetPathPointY(const PathBuffer& buffer, int64_t i) {
  const PathPoint* point = PointFromStart(buffer, i);
  return point ? static_cast<int16_t>(point->y) : -1;
}
