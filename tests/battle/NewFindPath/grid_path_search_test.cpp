/*
 * Checks the grid path searches against small grids drawn as rows of characters: the full search
 * with its diagonal, corner, inversion, cost and straight-try settings, its refusal of off-grid or
 * degenerate requests, weight grids, obstacle records, a large open grid, the straight walk on its
 * own, and the cell reader. DrawnGrid from the shared fixture turns rows into a grid with its
 * marked start and target, Settings and Find run the search on it, and WalkText renders a result
 * as space-separated x,y points or "none" to compare with each case. The three aliases name
 * separate test groups over one fixture.
 */
#include "battle/NewFindPath/grid_path_search.h"

#include <string>
#include <vector>

#include "path_search_test.h"

using GridPathSearch = PathSearchTest;
using StraightPath = PathSearchTest;
using PathCell = PathSearchTest;

namespace {

// A 3 × 3 open grid from the top-left to the bottom-right corner, shared by several cases.
const std::vector<std::string> kOpen3 = {
    "S..",
    "...",
    "..T",
};

}  // namespace

TEST_F(GridPathSearch, WalksOnDrawnGrids) {
  // Fields a case does not name stay 0, and the loop writes every one of them into the settings,
  // over the fixture's values.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    const char* walk;  // first step first
    int8_t allow_diagonal = 0;
    int8_t corner_rule = 0;
    int8_t invert = 0;
    int8_t try_straight = 0;
    int16_t straight_cost = 0;
    int16_t diagonal_cost = 0;
  } cases[] = {
      {.name = "a row on an open grid",
       .rows = {"S..T....", "........", "........", "........", "........", "........", "........",
                "........"},
       .walk = "1,0 2,0 3,0"},
      {.name = "one step away", .rows = {"ST", ".."}, .walk = "1,0"},
      {.name = "four neighbours unless asked", .rows = kOpen3, .walk = "1,0 2,0 2,1 2,2"},
      {.name = "diagonals", .rows = kOpen3, .walk = "1,1 2,2", .allow_diagonal = 1},
      {.name = "corner rule 2 or more takes no diagonal",
       .rows = kOpen3,
       .walk = "1,0 2,0 2,1 2,2",
       .allow_diagonal = 1,
       .corner_rule = 2},
      {.name = "corner rule 0 squeezes between two blocked cells",
       .rows = {"S#", "#T"},
       .walk = "1,1",
       .allow_diagonal = 1},
      {.name = "corner rule 1 needs a free side",
       .rows = {"S#", "#T"},
       .walk = "none",
       .allow_diagonal = 1,
       .corner_rule = 1},
      {.name = "corner rule 1 with one side free",
       .rows = {"S.", "#T"},
       .walk = "1,1",
       .allow_diagonal = 1,
       .corner_rule = 1},
      {.name = "no diagonal squeeze without diagonals", .rows = {"S#", "#T"}, .walk = "none"},
      {.name = "costly diagonals lose to straight steps",
       .rows = kOpen3,
       .walk = "1,0 1,1 1,2 2,2",
       .allow_diagonal = 1,
       .diagonal_cost = 30},
      {.name = "costly straight steps lose to diagonals",
       .rows = {"S...", "....", "...T"},
       .walk = "1,1 2,2 3,2",
       .allow_diagonal = 1,
       .straight_cost = 40},
      {.name = "any non-zero value blocks", .rows = {"S2T", "..."}, .walk = "0,1 1,1 2,1 2,0"},
      {.name = "a start on an occupied cell", .rows = {"Z.T"}, .walk = "1,0 2,0"},
      {.name = "an occupied target", .rows = {"S.X", "..."}, .walk = "none"},
      {.name = "an enclosed target", .rows = {"S....", "..###", "..#T#", "..###"}, .walk = "none"},
      {.name = "invert: cells holding 1 are the free ones",
       .rows = {"S11", "001", "X11"},
       .walk = "1,0 2,0 2,1 2,2 1,2 0,2",
       .invert = 1},
      {.name = "straight try walks x first from the target",
       .rows = kOpen3,
       .walk = "0,1 0,2 1,2 2,2",
       .try_straight = 1},
      {.name = "straight try with diagonals",
       .rows = {"S...", "...T"},
       .walk = "1,0 2,0 3,1",
       .allow_diagonal = 1,
       .try_straight = 1},
      {.name = "straight try passes values other than 1",
       .rows = {"S2T", "..."},
       .walk = "1,0 2,0",
       .try_straight = 1},
      {.name = "straight try stopped by a 1 falls back to the search",
       .rows = {"S#T", "..."},
       .walk = "0,1 1,1 2,1 2,0",
       .try_straight = 1},
  };
  // A walk lists the cells after the start, ending on the target: four neighbours on kOpen3 take 2
  // + 2 = 4 steps, while diagonals take 2.
  for (const Case& c : cases) {
    DrawnGrid g(c.rows);
    PathSearchSettings s = g.Settings();
    s.allow_diagonal = c.allow_diagonal;
    s.corner_rule = c.corner_rule;
    s.invert = c.invert;
    s.try_straight = c.try_straight;
    s.straight_cost = c.straight_cost;
    s.diagonal_cost = c.diagonal_cost;
    // The case name is printed with any mismatch so a failing row can be found in the table.
    EXPECT_EQ(WalkText(g.Find(s)), c.walk) << c.name;
  }
}

TEST_F(GridPathSearch, NoPathForDegenerateOrOffGridRequests) {
  DrawnGrid g({"....", "....", "...."});
  struct Case {
    const char* name;
    int64_t sx, sy, tx, ty;
    int32_t width = 4, height = 3;
  } cases[] = {
      {"start equals target", 1, 1, 1, 1},
      {"start left of the grid", -1, 0, 2, 2},
      {"start right of the grid", 4, 0, 2, 2},
      {"start below the grid", 0, 3, 2, 2},
      {"target above the grid", 0, 0, 2, -1},
      {"target right of the grid", 0, 0, 4, 2},
      {"target far off", 0, 0, 1 << 20, 1 << 20},
      {"empty width", 0, 0, 1, 1, 0, 3},
      {"empty height", 0, 0, 1, 1, 4, 0},
      {"grid smaller than its stated size", 0, 0, 4, 2, 5, 3},
  };
  for (const Case& c : cases) {
    // Every request runs with and without the straight try, so both walks must refuse it.
    for (int8_t straight : {0, 1}) {
      PathSearchSettings s = g.Settings();
      s.width = c.width;
      s.height = c.height;
      s.try_straight = straight;
      PathBuffer walk = FindGridPath(c.sx, c.sy, c.tx, c.ty, s, 0);
      // A count of -1 is what a refused request yields.
      EXPECT_EQ(GetPathPointCount(walk, "test"), -1) << c.name << " straight " << int{straight};
    }
  }
}

TEST_F(GridPathSearch, WeightsMakeCellsCheaper) {
  DrawnGrid g({
      ".....",
      "S.#.T",
      ".....",
  });
  PathSearchSettings s = g.Settings();
  Array2D<uint8_t> weights(5, 3);
  s.weight_grid = &weights;
  // Reports whether the found walk passes through the given cell.
  auto through = [&](int32_t x, int32_t y) {
    std::string walk = WalkText(g.Find(s));
    return walk.find(std::to_string(x) + "," + std::to_string(y)) != std::string::npos;
  };
  // The block at 2,1 forces a detour above or below; the row holding the weight is the one taken.
  for (int32_t x = 0; x < 5; ++x) weights(x, 2) = 1;
  EXPECT_TRUE(through(2, 2));
  for (int32_t x = 0; x < 5; ++x) weights(x, 2) = 0, weights(x, 0) = 1;
  EXPECT_TRUE(through(2, 0));
  // A heavier weight of 50 still pulls the walk onto row 2.
  for (int32_t x = 0; x < 5; ++x) weights(x, 0) = 0, weights(x, 2) = 50;
  EXPECT_TRUE(through(2, 2));

  // Weights of 100 and above divide by 1, as no weight does.
  s.weight_grid = nullptr;
  std::string unweighted = WalkText(g.Find(s));
  for (uint8_t w : {100, 255}) {
    for (int32_t x = 0; x < 5; ++x)
      for (int32_t y = 0; y < 3; ++y) weights(x, y) = w;
    s.weight_grid = &weights;
    EXPECT_EQ(WalkText(g.Find(s)), unweighted) << int{w};
  }
}

TEST_F(GridPathSearch, ObstacleRecordsBlockTheirCells) {
  DrawnGrid g({
      "#####",
      "S...T",
      "#####",
  });
  // The corridor is the only way, so any blocked cell on row 1 leaves no walk.
  const std::string open = "1,1 2,1 3,1 4,1";
  struct Case {
    const char* name;
    std::vector<PathObstacle> records;
    const char* walk;
    int32_t skip_obstacle = -1;
    int32_t skipped_record = 0;
    // Division maps a record's first cell onto the grid: with 2 and 2, (5, 3) becomes 5 / 2 = 2
    // and 3 / 2 = 1, blocking 2,1 of the corridor.
    int16_t div_x = 0, div_y = 0;
  } cases[] = {
      {"no records", {}, open.c_str()},
      {"the skipped record is left out", {{2, 1}}, open.c_str(), 0},
      {"skip_obstacle 0 leaves out the first record", {{2, 1}, {3, 1}}, "none", 0},
      {"skip_obstacle -1 leaves nothing out", {{2, 1}}, "none"},
      {"a skipped-record argument above 0 replaces skip_obstacle", {{3, 1}, {0, 0}}, "none", 0, 1},
      {"the argument leaves its record out", {{0, 0}, {3, 1}}, open.c_str(), -1, 1},
      {"an argument of 0 keeps skip_obstacle", {{3, 1}, {0, 0}}, open.c_str(), 0, 0},
      {"first cells are divided", {{5, 3}}, "none", -1, 0, 2, 2},
      {"divisors below 1 count as 1", {{3, 1}}, "none", -1, 0, -4, 0},
      {"the second cell", {{0, 0, true, 3, 1}}, "none"},
      {"the second cell is not divided", {{0, 0, true, 3, 1}}, "none", -1, 0, 2, 2},
      {"cells off the grid mark nothing", {{-5, 40, true, 7, 1}, {5, 1}}, open.c_str()},
  };
  for (const Case& c : cases) {
    PathSearchSettings s = g.Settings();
    s.obstacle_records = &c.records;
    s.skip_obstacle = c.skip_obstacle;
    s.obstacle_div_x = c.div_x;
    s.obstacle_div_y = c.div_y;
    // skipped_record is passed to Find as its second argument.
    EXPECT_EQ(WalkText(g.Find(s, c.skipped_record)), c.walk) << c.name;
    // The straight walk honours the records too.
    s.try_straight = 1;
    EXPECT_EQ(WalkText(g.Find(s, c.skipped_record)), c.walk) << c.name << " (straight try)";
  }
}

TEST_F(GridPathSearch, LongWalksOnALargeOpenGrid) {
  // Far more open cells than the heap's first block holds.
  Array2D<uint8_t> grid(120, 100);
  PathSearchSettings s;
  s.width = 120;
  s.height = 100;
  s.grid = &grid;
  // Four neighbours only: 119 + 99 steps from corner to corner.
  EXPECT_EQ(GetPathPointCount(FindGridPath(0, 0, 119, 99, s, 0), "test"), 119 + 99);
  s.allow_diagonal = 1;
  // With diagonals the ends are swapped, and max(119, 99) = 119 steps are enough.
  PathBuffer diagonal = FindGridPath(119, 99, 0, 0, s, 0);
  EXPECT_EQ(GetPathPointCount(diagonal, "test"), 119);
  // Point 118 is the last of the 119, the target corner 0,0.
  EXPECT_EQ(GetPathPointX(diagonal, 118), 0);
  EXPECT_EQ(GetPathPointY(diagonal, 118), 0);
}

TEST_F(StraightPath, WalksTowardTheTarget) {
  Array2D<uint8_t> grid(5, 4);
  // 2,3 holds the bottom row's only 1 and 3,0 holds a 2 on the top row.
  grid(2, 3) = 1;
  grid(3, 0) = 2;
  struct Case {
    const char* name;
    int64_t fx, fy, tx, ty, diagonal;
    const char* walk;  // read from the start end: the last point is the from cell
  } cases[] = {
      {"x first, then y", 0, 0, 2, 2, 0, "2,1 2,0 1,0 0,0"},
      {"diagonal flag 1", 0, 0, 2, 2, 1, "1,1 0,0"},
      {"other diagonal flags walk x first", 0, 0, 2, 2, 2, "2,1 2,0 1,0 0,0"},
      {"a 2 does not stop it", 4, 0, 0, 0, 0, "1,0 2,0 3,0 4,0"},
      {"a 1 stops it", 0, 3, 4, 3, 0, "none"},
      {"the to cell is not tested", 0, 3, 2, 3, 0, "1,3 0,3"},
      {"from off the grid", -1, 0, 2, 2, 0, "none"},
      {"to off the grid", 0, 0, 5, 0, 0, "none"},
  };
  // A null obstacle grid leaves only the main grid to test each cell.
  for (const Case& c : cases)
    EXPECT_EQ(WalkText(FindStraightPath(c.fx, c.fy, c.tx, c.ty, &grid, c.diagonal, nullptr)),
              c.walk)
        << c.name;

  // A separate obstacle grid with a 1 at 1,0 blocks a row walk that the main grid alone lets
  // through.
  Array2D<uint8_t> obstacles(5, 4);
  obstacles(1, 0) = 1;
  EXPECT_EQ(WalkText(FindStraightPath(0, 0, 3, 0, &grid, 0, &obstacles)), "none");
  // With no grids at all every cell reads 0, so the walk goes through.
  EXPECT_EQ(WalkText(FindStraightPath(0, 0, 3, 0, nullptr, 0, nullptr)), "2,0 1,0 0,0");
}

TEST_F(PathCell, ReadsGridThenObstaclesThenInverts) {
  Array2D<uint8_t> grid(3, 2), obstacles(3, 2);
  grid(0, 0) = 5;
  grid(1, 0) = 0;
  obstacles(1, 0) = 1;
  obstacles(0, 0) = 7;
  // As a signed byte 200 reads as 200 - 256 = -56.
  grid(2, 1) = 200;
  struct Case {
    const char* name;
    const Array2D<uint8_t>* grid;
    const Array2D<uint8_t>* obstacles;
    int64_t x, y;
    int8_t invert;
    int value;
  } cases[] = {
      {"no grids", nullptr, nullptr, 0, 0, 0, 0},
      {"no grids, inverted", nullptr, nullptr, 0, 0, 1, 0},
      {"the grid's byte", &grid, nullptr, 0, 0, 0, 5},
      {"the grid's byte wins over obstacles", &grid, &obstacles, 0, 0, 0, 5},
      {"obstacles where the grid holds 0", &grid, &obstacles, 1, 0, 0, 1},
      {"obstacles alone", nullptr, &obstacles, 0, 0, 0, 7},
      {"a free cell", &grid, &obstacles, 2, 0, 0, 0},
      {"inverted free cell", &grid, &obstacles, 2, 0, 1, 1},
      {"inverted obstacle", &grid, &obstacles, 1, 0, 1, 0},
      {"inverted value", &grid, nullptr, 0, 0, 1, 4},
      {"a byte above 127 reads signed", &grid, nullptr, 2, 1, 0, 200 - 256},
      {"outside the grid", &grid, &obstacles, 3, 0, 0, 0},
      {"outside the grid, inverted", &grid, &obstacles, -1, 0, 1, 1},
  };
  // The inversion cases fit flipping the lowest bit: 0 and 1 swap and 5 becomes 4; cells off the
  // grid read 0, or 1 when inverted.
  for (const Case& c : cases)
    EXPECT_EQ(GetPathCell(c.grid, c.x, c.y, c.obstacles, c.invert), c.value) << c.name;
}
