// The search against a plain reference on seeded random grids: whenever a walk exists the search
// finds one of the least cost, every step of it is a legal move onto a free cell, and it finds
// nothing when the target cannot be reached.
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/NewFindPath/grid_path_search.h"
#include "path_search_test.h"

using ReferenceSearch = PathSearchTest;

namespace {

// One way of moving: with allow_diagonal 0 only the four neighbours; otherwise corner_rule chooses
// how StepCost treats a diagonal step.
struct Mode {
  const char* name;
  int8_t allow_diagonal;
  int8_t corner_rule;
};

// A random grid with all the search is given; free is the reference's own reading of which cells
// can be entered, and skip -1 leaves no record out.
struct RandomCase {
  int32_t width, height;
  Array2D<uint8_t> grid;
  std::vector<PathObstacle> records;
  int32_t skip = -1;
  int16_t div = 1;
  int8_t invert = 0;
  std::vector<std::vector<bool>> free;  // [x][y], as the rules read the cells
  int32_t sx, sy, tx, ty;
};

// Everything follows from the seed, so a failing seed reproduces: sides of 1 to 40 cells, one grid
// in five inverted, 0 to 45 percent blocked, and records in about one case in three.
RandomCase MakeCase(uint32_t seed) {
  std::mt19937 rng(seed);
  auto roll = [&](int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint32_t>(n)); };
  RandomCase c;
  c.width = 1 + roll(40);
  c.height = 1 + roll(40);
  c.invert = roll(5) == 0 ? 1 : 0;
  int32_t density = roll(46);
  c.grid.Create(c.width, c.height);
  std::vector<std::vector<uint8_t>> obstacle(c.width, std::vector<uint8_t>(c.height, 0));
  for (int32_t x = 0; x < c.width; ++x)
    for (int32_t y = 0; y < c.height; ++y) {
      bool blocked = roll(100) < density;
      // A blocked cell holds 1 nine times in ten, otherwise a value from 2 to 255, so any nonzero
      // value must block alike.
      uint8_t any = roll(10) == 0 ? static_cast<uint8_t>(2 + roll(254)) : 1;
      // Inverted, a 1 is the free value and 0 or anything else blocks.
      if (c.invert)
        c.grid(x, y) = blocked ? (any == 1 ? 0 : any) : 1;
      else
        c.grid(x, y) = blocked ? any : 0;
    }
  if (roll(3) == 0) {
    c.div = static_cast<int16_t>(1 + roll(2));
    int32_t n = 1 + roll(8);
    for (int32_t i = 0; i < n; ++i) {
      // Records are placed in cells times div and reach two past each edge, so some fall off the
      // grid; a second cell is in plain cells, its x from -1 to width.
      PathObstacle r{roll(c.width * c.div + 4) - 2, roll(c.height * c.div + 4) - 2};
      if (roll(3) == 0) r.has_second = true, r.x2 = roll(c.width + 2) - 1, r.y2 = roll(c.height);
      c.records.push_back(r);
    }
    // -1 skips none; otherwise this record goes to the search as skip_obstacle and is left out of
    // obstacle below.
    c.skip = roll(n + 1) - 1;
    for (int32_t i = 0; i < n; ++i) {
      if (i == c.skip) continue;
      const PathObstacle& r = c.records[static_cast<size_t>(i)];
      auto mark = [&](int32_t x, int32_t y) {
        if (x >= 0 && x < c.width && y >= 0 && y < c.height) obstacle[x][y] = 1;
      };
      // Division truncates toward zero: with div 2 a record at -1 maps to cell 0 and counts, while
      // one at -2 maps to -1 and is dropped.
      mark(r.x / c.div, r.y / c.div);
      if (r.has_second) mark(r.x2, r.y2);
    }
  }
  c.free.assign(c.width, std::vector<bool>(c.height));
  for (int32_t x = 0; x < c.width; ++x)
    for (int32_t y = 0; y < c.height; ++y) {
      // A nonzero grid value wins over a record, so only a grid 0 takes the record's 1; inverted,
      // that cell then reads free.
      uint8_t v = c.grid(x, y) != 0 ? c.grid(x, y) : obstacle[x][y];
      c.free[x][y] = (v ^ c.invert) == 0;
    }
  // Start and target are drawn independently, so they may coincide or lie on blocked cells.
  c.sx = roll(c.width);
  c.sy = roll(c.height);
  c.tx = roll(c.width);
  c.ty = roll(c.height);
  return c;
}

// Whether a step between neighbouring cells is legal under the mode; its cost, or -1.
int64_t StepCost(const RandomCase& c, const Mode& m, int32_t x, int32_t y, int32_t nx, int32_t ny) {
  int32_t dx = nx - x, dy = ny - y;
  if (nx < 0 || nx >= c.width || ny < 0 || ny >= c.height || !c.free[nx][ny]) return -1;
  if (std::abs(dx) + std::abs(dy) == 1) return 10;
  // This also refuses dx = dy = 0, which ReferenceCost's neighbour loop passes.
  if (std::abs(dx) != 1 || std::abs(dy) != 1) return -1;
  if (m.allow_diagonal == 0 || m.corner_rule > 1) return -1;
  // Rule 1 refuses a diagonal only when both cells beside it are blocked; both lie on the grid
  // because the current cell and the target do.
  if (m.corner_rule == 1 && !c.free[x + dx][y] && !c.free[x][y + dy]) return -1;
  return 14;
}

// Dijkstra from the start; the start's own cell is never examined. -1 when unreachable.
int64_t ReferenceCost(const RandomCase& c, const Mode& m) {
  std::vector<std::vector<int64_t>> dist(c.width, std::vector<int64_t>(c.height, -1));
  using Item = std::pair<int64_t, std::pair<int32_t, int32_t>>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  dist[c.sx][c.sy] = 0;
  open.push({0, {c.sx, c.sy}});
  while (!open.empty()) {
    auto [d, cell] = open.top();
    open.pop();
    auto [x, y] = cell;
    if (d != dist[x][y]) continue;
    for (int32_t dx = -1; dx <= 1; ++dx)
      for (int32_t dy = -1; dy <= 1; ++dy) {
        int64_t step = StepCost(c, m, x, y, x + dx, y + dy);
        if (step < 0) continue;
        int64_t& n = dist[x + dx][y + dy];
        if (n < 0 || d + step < n) {
          n = d + step;
          open.push({n, {x + dx, y + dy}});
        }
      }
  }
  return dist[c.tx][c.ty];
}

}  // namespace

TEST_F(ReferenceSearch, LeastCostWalksOnRandomGrids) {
  const Mode modes[] = {{"four neighbours", 0, 0},
                        {"diagonals, corner rule 0", 1, 0},
                        {"diagonals, corner rule 1", 1, 1},
                        {"diagonals, corner rule 2", 1, 2}};
  int64_t found = 0, refused = 0;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    RandomCase c = MakeCase(seed);
    for (const Mode& m : modes) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + m.name);
      PathSearchSettings s;
      s.width = c.width;
      s.height = c.height;
      s.grid = &c.grid;
      s.invert = c.invert;
      s.allow_diagonal = m.allow_diagonal;
      s.corner_rule = m.corner_rule;
      if (!c.records.empty()) {
        s.obstacle_records = &c.records;
        s.skip_obstacle = c.skip;
        s.obstacle_div_x = c.div;
        s.obstacle_div_y = c.div;
      }
      PathBuffer walk = FindGridPath(c.sx, c.sy, c.tx, c.ty, s, 0);
      int64_t count = GetPathPointCount(walk, "test");
      int64_t reference = ReferenceCost(c, m);
      if (reference <= 0) {  // unreachable, or start equal to target
        ASSERT_EQ(count, -1);
        ++refused;
        continue;
      }
      ASSERT_GT(count, 0);
      ++found;
      int64_t cost = 0, steps = 0;
      int32_t x = c.sx, y = c.sy;
      // Each point is checked as a step from the one before, beginning at the start, so a walk
      // that repeated the start would fail as a zero move.
      for (int64_t i = 0; i < count; ++i) {
        int32_t nx = static_cast<int32_t>(GetPathPointX(walk, i));
        int32_t ny = static_cast<int32_t>(GetPathPointY(walk, i));
        int64_t step = StepCost(c, m, x, y, nx, ny);
        ASSERT_GT(step, 0) << "step " << i << " from " << x << "," << y << " to " << nx << ","
                           << ny;
        cost += step;
        ++steps;
        x = nx;
        y = ny;
      }
      EXPECT_EQ(x, c.tx);
      EXPECT_EQ(y, c.ty);
      EXPECT_EQ(cost, reference);
      // Without diagonals each step costs 10, so a reference of 70 must be exactly 7 steps.
      if (m.allow_diagonal == 0 || m.corner_rule > 1) {
        EXPECT_EQ(steps * 10, reference);
      }
    }
  }
  // The seeds cover both outcomes well.
  EXPECT_GT(found, 600);
  EXPECT_GT(refused, 300);
}
