// The result of a grid path search: the cells of a walk, target first, each following point one
// step nearer the start, the start itself left out. Readers count points from the start end.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct PathPoint {
  int32_t x;
  int32_t y;
};

// No points means no path: a search that finds a walk always stores at least the target.
struct PathBuffer {
  std::vector<PathPoint> points;
};

// The number of points, or -1 when there is no path. The caller name only says who asks.
int64_t GetPathPointCount(const PathBuffer& buffer, std::string_view caller);

// Point i from the start end (0 = the first step, count - 1 = the target), as the low 16 bits of
// the stored value taken signed; -1 without a path or for an index outside 0 .. count - 1.
int64_t GetPathPointX(const PathBuffer& buffer, int64_t i);
int64_t GetPathPointY(const PathBuffer& buffer, int64_t i);
