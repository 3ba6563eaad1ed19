// The fixture of the path search tests: the program's start values, a working folder for the log,
// and a check that no search reached a grid outside its size (the grids log such an access).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/NewFindPath/grid_path_search.h"
#include "core/log.h"
#include "support/game_test.h"

class PathSearchTest : public GameTest {
 protected:
  void TearDown() override {
    EXPECT_EQ(log_state.log_error_count, 0) << dir_.Read("kestrov.log");
    GameTest::TearDown();
  }
};

// A grid drawn as rows of text, row y = line y, column x = character x: '.' free, '#' 1, a digit
// its value, 'S' and 'T' free cells that mark the start and the target, 'Z' and 'X' a start and a
// target on a cell holding 1.
struct DrawnGrid {
  Array2D<uint8_t> cells;
  int32_t start_x = -1, start_y = -1, target_x = -1, target_y = -1;

  explicit DrawnGrid(const std::vector<std::string>& rows) {
    int64_t width = rows.empty() ? 0 : static_cast<int64_t>(rows[0].size());
    cells.Create(width, static_cast<int64_t>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        char c = rows[y][x];
        int32_t cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
        if (c == '#' || c == 'Z' || c == 'X') cells(cx, cy) = 1;
        if (c >= '0' && c <= '9') cells(cx, cy) = static_cast<uint8_t>(c - '0');
        if (c == 'S' || c == 'Z') start_x = cx, start_y = cy;
        if (c == 'T' || c == 'X') target_x = cx, target_y = cy;
      }
  }

  // The settings the battle uses: size and grid, every other field 0.
  PathSearchSettings Settings() const {
    PathSearchSettings s;
    s.width = static_cast<int32_t>(cells.Width());
    s.height = static_cast<int32_t>(cells.Height());
    s.grid = &cells;
    return s;
  }

  PathBuffer Find(const PathSearchSettings& s, int32_t skipped_record = 0) const {
    return FindGridPath(start_x, start_y, target_x, target_y, s, skipped_record);
  }
};

// The walk read through the getters, first step first: "1,0 2,0 3,0"; "none" without a path.
inline std::string WalkText(const PathBuffer& buffer) {
  int64_t count = GetPathPointCount(buffer, "test");
  if (count < 0) return "none";
  std::string text;
  for (int64_t i = 0; i < count; ++i) {
    if (i > 0) text += " ";
    text +=
        std::to_string(GetPathPointX(buffer, i)) + "," + std::to_string(GetPathPointY(buffer, i));
  }
  return text;
}
