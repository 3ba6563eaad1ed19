#include "battle/NewFindPath/grid_path_search.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kHeapBlock = 50;  // the open heap grows by this many entries
constexpr int32_t kClosed = -1;

bool InsideArray(const Array2D<uint8_t>& a, int64_t x, int64_t y) {
  return x >= 0 && x < a.Width() && y >= 0 && y < a.Height();
}

// A cell outside the array reads 0 rather than reaching the array's logged outside access.
uint8_t ByteAt(const Array2D<uint8_t>& a, int64_t x, int64_t y) {
  return InsideArray(a, x, y) ? a(x, y) : 0;
}

struct HeapEntry {
  int32_t x;
  int32_t y;
  int64_t f;
};

struct SearchCell {
  int64_t g;
  int32_t state;  // kClosed, 0 not seen, k > 0 the cell's position in the open heap
  int32_t parent_x;
  int32_t parent_y;
};

// The working state of one search, released when the search returns.
struct Search {
  PathSearchSettings s;
  const Array2D<uint8_t>* obstacle_grid = nullptr;
  int32_t target_x = 0;
  int32_t target_y = 0;
  std::vector<SearchCell> cells;  // cell (x, y) at x * height + y
  std::vector<HeapEntry> heap;    // 1-based; slot 0 unused
  int32_t count = 0;
  int32_t blocks = 1;

  SearchCell& Cell(int32_t x, int32_t y) {
    return cells[static_cast<size_t>(x) * static_cast<size_t>(s.height) + static_cast<size_t>(y)];
  }
  bool Inside(int32_t x, int32_t y) const {
    return x >= 0 && x < s.width && y >= 0 && y < s.height;
  }
  // Passability read of the expansion; a cell off the grid reads 0 and is skipped as a neighbour.
  int8_t Read(int32_t x, int32_t y) const {
    if (!Inside(x, y)) return 0;
    return GetPathCell(s.grid, x, y, obstacle_grid, s.invert);
  }

  void Exchange(int32_t a, int32_t b) {
    std::swap(heap[static_cast<size_t>(a)], heap[static_cast<size_t>(b)]);
    Cell(heap[static_cast<size_t>(a)].x, heap[static_cast<size_t>(a)].y).state = a;
    Cell(heap[static_cast<size_t>(b)].x, heap[static_cast<size_t>(b)].y).state = b;
  }
  int64_t F(int32_t p) const { return heap[static_cast<size_t>(p)].f; }

  // Equal f values do not move up.
  void SiftUp(int32_t p) {
    while (p > 1 && F(p) < F(p / 2)) {
      Exchange(p, p / 2);
      p /= 2;
    }
  }

  // Equal f values move the parent down; of two equal children the left one wins.
  void SiftDown() {
    int32_t p = 1;
    for (;;) {
      int32_t child = 2 * p;
      int32_t chosen = 0;
      if (child <= count && F(p) >= F(child)) chosen = child;
      if (child + 1 <= count && F(p) >= F(child + 1) && (chosen == 0 || F(child + 1) < F(child)))
        chosen = child + 1;
      if (chosen == 0) return;
      Exchange(p, chosen);
      p = chosen;
    }
  }

  void Push(int32_t x, int32_t y, int64_t f) {
    ++count;
    // The 1-based heap needs count + 1 slots: grow before storing.
    if (count / kHeapBlock >= blocks) {
      ++blocks;
      heap.resize(static_cast<size_t>(blocks) * kHeapBlock + 1);
    }
    heap[static_cast<size_t>(count)] = HeapEntry{x, y, f};
    Cell(x, y).state = count;
    SiftUp(count);
  }

  // Closes and returns the cell of the lowest f.
  HeapEntry Pop() {
    HeapEntry top = heap[1];
    Cell(top.x, top.y).state = kClosed;
    --count;
    if (count > 0) {
      heap[1] = heap[static_cast<size_t>(count) + 1];
      Cell(heap[1].x, heap[1].y).state = 1;
      if (count > 1) SiftDown();
    }
    return top;
  }

  void Try(int32_t cx, int32_t cy, int32_t nx, int32_t ny, int64_t step_cost) {
    if (!Inside(nx, ny)) return;
    SearchCell& n = Cell(nx, ny);
    if (n.state == kClosed) return;
    int64_t cost = step_cost + Cell(cx, cy).g;
    if (s.weight_grid) {
      int64_t w = ByteAt(*s.weight_grid, nx, ny);
      if (w > 0) cost /= 100 / std::min<int64_t>(w, 100);
    }
    if (n.state != 0 && cost >= n.g) return;
    // The estimate counts cells, not step costs.
    int64_t h = std::abs(target_x - nx) + std::abs(target_y - ny);
    n.g = cost;
    n.parent_x = cx;
    n.parent_y = cy;
    if (n.state > 0) {
      heap[static_cast<size_t>(n.state)].f = h + cost;
      SiftUp(n.state);
    } else {
      Push(nx, ny, h + cost);
    }
  }

  void Expand(int32_t x, int32_t y) {
    bool west = Read(x - 1, y) == 0;
    bool east = Read(x + 1, y) == 0;
    bool north = Read(x, y - 1) == 0;
    bool south = Read(x, y + 1) == 0;
    if (s.allow_diagonal != 0 && (s.corner_rule == 0 || s.corner_rule == 1)) {
      auto diagonal = [&](int32_t dx, int32_t dy, bool side_a, bool side_b) {
        int32_t nx = x + dx, ny = y + dy;
        if (!Inside(nx, ny) || Read(nx, ny) != 0) return;
        if (s.corner_rule == 1 && !side_a && !side_b) return;
        Try(x, y, nx, ny, s.diagonal_cost);
      };
      diagonal(1, -1, east, north);
      diagonal(-1, 1, west, south);
      diagonal(-1, -1, west, north);
      diagonal(1, 1, east, south);
    }
    if (west) Try(x, y, x - 1, y, s.straight_cost);
    if (east) Try(x, y, x + 1, y, s.straight_cost);
    if (north) Try(x, y, x, y - 1, s.straight_cost);
    if (south) Try(x, y, x, y + 1, s.straight_cost);
  }

  // Target first, following the parents to the start, which is left out.
  PathBuffer Result(int32_t start_x, int32_t start_y) {
    size_t steps = 0;
    for (int32_t x = target_x, y = target_y; x != start_x || y != start_y; ++steps) {
      const SearchCell& c = Cell(x, y);
      x = c.parent_x;
      y = c.parent_y;
    }
    PathBuffer buffer;
    buffer.points.reserve(steps);
    for (int32_t x = target_x, y = target_y; x != start_x || y != start_y;) {
      buffer.points.push_back(PathPoint{x, y});
      const SearchCell& c = Cell(x, y);
      x = c.parent_x;
      y = c.parent_y;
    }
    return buffer;
  }
};

// Marks the records' cells, all but the skipped one; cells off the grid mark nothing.
void MarkObstacles(const PathSearchSettings& s, Array2D<uint8_t>& obstacle_grid) {
  const std::vector<PathObstacle>& records = *s.obstacle_records;
  for (size_t i = 0; i < records.size(); ++i) {
    if (static_cast<int64_t>(i) == s.skip_obstacle) continue;
    const PathObstacle& r = records[i];
    int64_t x = r.x / s.obstacle_div_x, y = r.y / s.obstacle_div_y;
    if (InsideArray(obstacle_grid, x, y)) obstacle_grid(x, y) = 1;
    if (r.has_second && InsideArray(obstacle_grid, r.x2, r.y2)) obstacle_grid(r.x2, r.y2) = 1;
  }
}

}  // namespace

int8_t GetPathCell(const Array2D<uint8_t>* grid, int64_t x, int64_t y,
                   const Array2D<uint8_t>* obstacle_grid, int8_t invert) {
  if (!grid && !obstacle_grid) return 0;
  uint8_t v = grid ? ByteAt(*grid, x, y) : ByteAt(*obstacle_grid, x, y);
  if (v == 0 && obstacle_grid) v = ByteAt(*obstacle_grid, x, y);
  if (invert != 0) v ^= 1;
  return static_cast<int8_t>(v);
}

PathBuffer FindStraightPath(int64_t from_x, int64_t from_y, int64_t to_x, int64_t to_y,
                            const Array2D<uint8_t>* grid, int64_t diagonal,
                            const Array2D<uint8_t>* obstacle_grid) {
  // A walk between cells inside the grids stays inside them; ends off a grid give no path.
  for (const Array2D<uint8_t>* a : {grid, obstacle_grid})
    if (a && (!InsideArray(*a, from_x, from_y) || !InsideArray(*a, to_x, to_y))) return {};
  PathBuffer buffer;
  int64_t x = from_x, y = from_y;
  do {
    if (GetPathCell(grid, x, y, obstacle_grid, 0) == 1) return {};
    buffer.points.push_back(PathPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    bool moved_x = x != to_x;
    if (moved_x) x += x < to_x ? 1 : -1;
    if (y != to_y && (!moved_x || diagonal == 1)) y += y < to_y ? 1 : -1;
  } while (x != to_x || y != to_y);
  return buffer;
}

PathBuffer FindGridPath(int64_t start_x, int64_t start_y, int64_t target_x, int64_t target_y,
                        const PathSearchSettings& settings, int32_t skipped_record) {
  // 1. Settings and defaults.
  Search search;
  search.s = settings;
  PathSearchSettings& s = search.s;
  if (s.obstacle_div_x < 1) s.obstacle_div_x = 1;
  if (s.obstacle_div_y < 1) s.obstacle_div_y = 1;
  if (s.straight_cost == 0) s.straight_cost = 10;
  if (s.diagonal_cost == 0) s.diagonal_cost = 14;
  if (skipped_record > 0) s.skip_obstacle = skipped_record;

  // 2. Nothing to search. Ends off the grid and a grid smaller than its stated size would index
  // outside the per-cell arrays.
  if ((start_x == target_x && start_y == target_y) || s.width < 1 || s.height < 1) return {};
  auto off_grid = [&](int64_t x, int64_t y) {
    return x < 0 || x >= s.width || y < 0 || y >= s.height;
  };
  if (off_grid(start_x, start_y) || off_grid(target_x, target_y)) return {};
  if (s.grid && (s.grid->Width() < s.width || s.grid->Height() < s.height)) return {};
  search.target_x = static_cast<int32_t>(target_x);
  search.target_y = static_cast<int32_t>(target_y);

  // 3. Extra obstacles.
  Array2D<uint8_t> obstacle_grid;
  if (s.obstacle_records && !s.obstacle_records->empty()) {
    obstacle_grid.Create(s.width, s.height);
    MarkObstacles(s, obstacle_grid);
    search.obstacle_grid = &obstacle_grid;
  }

  // 4. The straight walk, from the target so its layout matches the search's.
  if (s.try_straight == 1) {
    PathBuffer straight = FindStraightPath(target_x, target_y, start_x, start_y, s.grid,
                                           s.allow_diagonal, search.obstacle_grid);
    if (!straight.points.empty()) return straight;
  }

  // 5. Working state; the start is closed.
  search.cells.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height), SearchCell{});
  search.heap.resize(kHeapBlock + 1);
  int32_t x = static_cast<int32_t>(start_x), y = static_cast<int32_t>(start_y);
  search.Cell(x, y).state = kClosed;

  // 6.-11. Expand, pop the lowest f, until the target is popped or the heap runs empty. Every
  // cell is closed at most once.
  for (;;) {
    search.Expand(x, y);
    if (search.count == 0) return {};
    HeapEntry c = search.Pop();
    x = c.x;
    y = c.y;
    if (x == search.target_x && y == search.target_y) break;
  }

  // 12. The walk.
  return search.Result(static_cast<int32_t>(start_x), static_cast<int32_t>(start_y));
}
